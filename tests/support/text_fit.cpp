#include "support/text_fit.h"

#include <algorithm>
#include <sstream>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_pen.h"
#include "engine/ui/ui_system.h"

namespace vm::test {

namespace {

// Shrunk below this share of its size, a text no longer fits its place.
constexpr float kLeastSize = 0.9f;
// Words keep this far (canvas units) from the sides of what they sit on,
// and further from rounded ends: a button's caption by `kCaptionEnds` of
// its rounding, words on a panel or a chip by a whole rounding.
constexpr float kSideMargin = 8;
constexpr float kCaptionEnds = 0.6f;

// The face a text sits on: its nearest ancestor with a visible plain image.
const SceneObject* face_of(const SceneObject& text) {
    for (const SceneObject* o = text.parent(); o; o = o->parent()) {
        const auto* image = o->try_get<Image>();
        if (image && image->enabled() && image->sprite.empty() && image->color.a > 0) return o;
    }
    return nullptr;
}

bool on_a_button(const SceneObject& text) {
    for (const SceneObject* o = &text; o; o = o->parent())
        if (o->try_get<Button>()) return true;
    return false;
}

std::string mm(float v) {
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

}  // namespace

std::vector<std::string> text_fit_faults(World& world, const UiFonts& fonts) {
    std::vector<std::string> faults;
    const UiSystem& ui = world.ui();
    const float units = ui.canvas_scale();
    const Pen pen(nullptr, &fonts);
    world.for_each_object([&](SceneObject& o) {
        const auto* t = o.try_get<Text>();
        if (!t || !t->enabled() || t->text.empty() || t->color.a <= 0 || !o.active_in_hierarchy())
            return;
        const auto rect = ui.screen_rect(o);
        if (!rect) return;
        const TextLayout layout = layout_text(pen, *t, *rect, units);
        const std::string name = o.path() + " \"" + t->text + "\"";
        if (layout.size < t->font_size * units * kLeastSize)
            faults.push_back(name + " is shrunk to " + mm(layout.size / units) + " of " +
                             mm(t->font_size) + " to fit");
        if (on_a_button(o) && layout.lines.size() > 1 && t->text.find('\n') == std::string::npos)
            faults.push_back(name + " takes " + std::to_string(layout.lines.size()) +
                             " lines on its button");
        const SceneObject* face = face_of(o);
        ScreenRect f{0, 0, ui.screen_size().x, ui.screen_size().y};
        float ends = 0;
        if (face) {
            f = *ui.screen_rect(*face);
            ends = face->get<Image>().rounding * (face->try_get<Button>() ? kCaptionEnds : 1.0f);
        }
        const float side = std::max(kSideMargin, ends) * units;
        const ScreenRect& b = layout.block;
        const float left = b.x - f.x, right = f.x + f.w - (b.x + b.w);
        const float top = b.y - f.y, bottom = f.y + f.h - (b.y + b.h);
        if (left < side - 0.5f || right < side - 0.5f || top < -0.5f || bottom < -0.5f)
            faults.push_back(name + " comes within " + mm(std::min({left, right}) / units) +
                             " (sides) and " + mm(std::min(top, bottom) / units) +
                             " (top, bottom) of " +
                             (face ? face->path() : std::string("the screen")) + ", which wants " +
                             mm(side / units) + " at the sides");
    });
    return faults;
}

}  // namespace vm::test
