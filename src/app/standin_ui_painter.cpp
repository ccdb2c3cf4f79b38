/*
 * Walks each canvas's tree of objects depth first and draws straight into the overlay. An object's
 * image goes down first, then its text, then its children, so later boxes cover earlier ones.
 */
#include "app/standin_ui_painter.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/gl/gl_overlay.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace vm::app {

namespace {

// The easy font's capitals are about 7 pixels tall at scale 1.
constexpr float kFontPixels = 9;

void paint(const UiSystem& ui, const SceneObject& o, gl::Overlay& overlay) {
    auto rect = ui.screen_rect(o);
    // An object without a screen rectangle ends the walk here, so its children are not drawn
    // either.
    if (!rect) return;
    if (auto* image = o.try_get<Image>(); image && image->enabled())
        overlay.box(rect->x, rect->y, rect->w, rect->h, image->color);
    if (auto* text = o.try_get<Text>(); text && text->enabled() && !text->text.empty()) {
        // A font size of 45 at canvas scale 1 gives 45 * 0.8 / 9 = 4, so capitals about 28 pixels
        // tall.
        float scale = text->font_size * ui.canvas_scale() * 0.8f / kFontPixels;
        float width = gl::Overlay::text_width(text->text, scale);
        float x = rect->x;
        if (text->align == TextAlign::Center) x += (rect->w - width) / 2;
        if (text->align == TextAlign::Right) x += rect->w - width;
        float y = rect->y + (rect->h - 7 * scale) / 2;
        overlay.text(x, y, text->text, text->color, scale);
    }
    // Inactive or destroyed children are skipped with everything below them.
    for (auto& child : o.children())
        if (!child->destroyed() && child->active_self()) paint(ui, *child, overlay);
}

}  // namespace

void paint_ui_standin(World& world, gl::Overlay& overlay) {
    const UiSystem& ui = world.ui();
    for (SceneObject* canvas : ui.canvases())
        paint(ui, *canvas, overlay);
}

}  // namespace vm::app
