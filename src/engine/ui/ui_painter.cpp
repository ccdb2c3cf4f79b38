/*
 * Paints the widget trees of the canvases through a Pen. The constructor reads hover and focus
 * once, then draw_all() starts draw() on each canvas, which recurses to the children. Layout
 * rectangles are passed down without animation; a Placement beside them gathers the poses met on
 * the way, and the two meet in the pen framed for the object. An object's image comes first, then
 * its text, its children and its focus ring, so later parts cover earlier ones.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace vm {

namespace {

float luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// The set outlives the painter, so each name is logged once per run, with the path of the first
// object that asked for it.
void warn_missing_sprite(const std::string& name, const SceneObject& o) {
    static std::set<std::string> warned;
    if (warned.insert(name).second)
        Log::warning("UI", o.path() + ": no sprite named '" + name + "'; drawn as a plain colour");
}

}  // namespace

UiPainter::UiPainter(World& world, const Pen& screen, const UiStyle& style, double now)
    : world_(world),
      ui_(world.ui()),
      screen_(screen),
      style_(style),
      now_(now),
      units_(world.ui().canvas_scale()) {
    const Input& input = world.input();
    // Hover is a mouse look: not while fingers are on the screen.
    if (input.mouse_seen() && input.touches().empty())
        hovered_ = ui_.pointer_target(input.mouse_position());
    focused_ = ui_.focus_visible() ? ui_.focused() : nullptr;
}

void UiPainter::draw_all() {
    const Vec2 size = ui_.screen_size();
    for (SceneObject* canvas : ui_.canvases())
        draw(*canvas, {0, 0, size.x, size.y}, {});
}

// `at` is a copy, so an object's pose reaches its children but not its siblings. An inactive or
// destroyed object takes its whole subtree with it.
void UiPainter::draw(SceneObject& o, const ScreenRect& rect, Placement at) {
    if (!o.active_self() || o.destroyed()) return;
    // A disabled animator holds its pose, so its object stays as it was.
    if (const auto* animator = o.try_get<Animator>()) {
        const AnimPose& pose = animator->pose();
        const Vec2 c = rect.center();
        // Scaling about the centre c is p * s + c * (1 - s): with c = 100 and s = 0.5, 100 stays
        // at 100 and 80 goes to 90.
        const Vec2 moved = c * (1 - pose.scale) + pose.offset * units_;
        // The shift comes before the scale: `moved` is in the parent's frame and must not be
        // scaled by this object's own pose.
        at.shift += moved * at.scale;
        at.scale *= pose.scale;
        at.alpha *= pose.alpha;
    }
    if (at.alpha <= 0.002f) return;
    const Pen pen = screen_.framed(at.shift, at.scale).faded(at.alpha);

    // A pressed button face sinks; its caption and icons sink with it.
    Vec2 sink{0, 0};
    if (const auto* image = o.try_get<Image>(); image && image->enabled()) {
        const auto* button = o.try_get<Button>();
        if (button && button->enabled() && image->sprite.empty() && image->color.a > 0) {
            const float lip = std::min(7 * units_, rect.h * 0.09f);
            // Half a lip up is the centre of the resting face, which ends one lip above the
            // rectangle's bottom. Pressed, the face runs from 0.7 lip below the top to 0.3 above
            // the bottom, so its centre is (0.7 - 0.3) / 2 = 0.2 lip down. Keep these in step with
            // draw_image().
            sink.y = button->shows_pressed(now_) ? lip * 0.2f : -lip * 0.5f;
        }
        draw_image(o, rect, pen);
    }
    if (const auto* text = o.try_get<Text>(); text && text->enabled()) {
        ScreenRect r = rect;
        r.y += sink.y;
        draw_text(o, r, pen);
    }
    Placement inner = at;
    // The shift is in screen pixels, so the sink is scaled here; the text's rectangle above stays
    // in layout pixels and the pen scales it.
    inner.shift += sink * at.scale;
    for (const auto& kid : o.children())
        draw(*kid, ui_.child_rect(rect, kid->try_get<UiRect>()), inner);
    if (&o == focused_) {
        const auto* image = o.try_get<Image>();
        draw_focus(rect, pen, image ? image->rounding * units_ : 0);
    }
}

void UiPainter::draw_image(SceneObject& o, const ScreenRect& rect, const Pen& pen) {
    const Image& image = o.get<Image>();
    const auto* button = o.try_get<Button>();
    // A disabled Button counts as none, so the image loses its button look; one that is enabled
    // but not interactable is greyed instead.
    if (button && !button->enabled()) button = nullptr;
    const auto* area = o.try_get<PointerEvents>();
    const bool pressed =
        (button && button->shows_pressed(now_)) || (area && area->enabled() && area->held());
    const bool hovered = !pressed && hovered_ == &o;
    const bool disabled = button && !button->interactable;
    const Vec2 min{rect.x, rect.y};
    const Vec2 max{rect.x + rect.w, rect.y + rect.h};
    const float rounding = image.rounding * units_;
    ++stats_.widgets;

    if (!image.sprite.empty()) {
        const SpriteDraw* sprite = Sprites::find(image.sprite);
        if (!sprite) {
            warn_missing_sprite(image.sprite, o);
            pen.rect(min, max, image.color, rounding);
            return;
        }
        SpriteLook look{image.color, pressed, hovered, disabled, now_};
        if (disabled) look.tint = greyed(look.tint);
        if (hovered) look.tint = lighter(look.tint, 0.12f);
        if (pressed) look.tint = darker(look.tint, 0.12f);
        // Pressed, a sprite button shrinks a little under the finger (a
        // wheel being turned does not).
        ScreenRect r = rect;
        if (button && button->shows_pressed(now_)) {
            const float k = 0.93f;
            r = {rect.x + rect.w * (1 - k) / 2, rect.y + rect.h * (1 - k) / 2, rect.w * k,
                 rect.h * k};
        }
        const auto* animator = o.try_get<Animator>();
        // The turn applies to this sprite alone; Placement carries no rotation to the children.
        const float turn = image.rotation + (animator ? animator->pose().rotation : 0.0f);
        (*sprite)(pen.unit_square(r, turn), look);
        return;
    }

    if (button && image.color.a > 0) {
        Color base = disabled ? greyed(image.color) : image.color;
        if (hovered) base = lighter(base, 0.1f);
        if (pressed) base = darker(base, 0.12f);
        const float lip = std::min(7 * units_, rect.h * 0.09f);
        if (image.shadow && !pressed)
            pen.soft_shadow(min + Vec2{0, lip}, max + Vec2{0, lip}, rounding, 9 * units_,
                            with_alpha(style_.shadow, style_.shadow.a * base.a));
        pen.rect(min + Vec2{0, pressed ? lip * 0.7f : 0}, max, darker(base, 0.38f), rounding);
        // The face covers the darker slab but for a strip below. With a lip of 7 it spans 0 to h -
        // 7 at rest and 4.9 to h - 2.1 pressed: the same height, so it slides down without
        // shrinking.
        const Vec2 face_min = min + Vec2{0, pressed ? lip * 0.7f : 0};
        const Vec2 face_max = max - Vec2{0, pressed ? lip * 0.3f : lip};
        if (image.shade > 0)
            pen.rect_gradient(face_min, face_max, lighter(base, image.shade),
                              darker(base, image.shade * 0.6f), rounding);
        else
            pen.rect(face_min, face_max, base, rounding);
        // A soft gloss along the top of the face.
        const float inset = 3 * units_;
        const float gloss_bottom = face_min.y + (face_max.y - face_min.y) * 0.42f;
        if (gloss_bottom - face_min.y > 2 * inset)
            pen.rect(face_min + Vec2{inset, inset}, {face_max.x - inset, gloss_bottom},
                     {1, 1, 1, 0.1f * base.a}, std::max(0.0f, rounding - inset));
        if (image.outline.a > 0)
            pen.rect_outline(face_min, face_max, image.outline, rounding,
                             image.outline_width * units_);
        return;
    }

    if (image.shadow && image.color.a > 0)
        pen.soft_shadow(min + Vec2{0, 8 * units_}, max + Vec2{0, 8 * units_}, rounding, 10 * units_,
                        with_alpha(style_.shadow, style_.shadow.a * image.color.a));
    if (image.shade > 0)
        pen.rect_gradient(min, max, lighter(image.color, image.shade),
                          darker(image.color, image.shade), rounding);
    else
        pen.rect(min, max, image.color, rounding);
    if (image.outline.a > 0)
        pen.rect_outline(min, max, image.outline, rounding, image.outline_width * units_);
}

void UiPainter::draw_text(SceneObject& o, const ScreenRect& rect, const Pen& pen) {
    const Text& t = o.get<Text>();
    if (t.text.empty() || t.color.a <= 0) return;
    ++stats_.widgets;
    const TextLayout layout = layout_text(pen, t, rect, units_);
    // Shadows go under light text only: white scores 1 and gets one, a mid grey of 0.5 does not.
    const bool shadowed = luminance(t.color) > 0.55f;
    const float drop = std::max(1.0f, layout.size * 0.06f);
    for (const TextLayout::Line& line : layout.lines) {
        if (shadowed)
            pen.text(line.top_left + Vec2{0, drop}, line.text, layout.size,
                     with_alpha(style_.text_shadow, style_.text_shadow.a * t.color.a), t.bold);
        pen.text(line.top_left, line.text, layout.size, t.color, t.bold);
    }
}

void UiPainter::draw_focus(const ScreenRect& rect, const Pen& pen, float rounding) {
    const float grow = 6 * units_;
    // Swings between 0.5 and 1 about once a second (2 pi / 6). The sine is taken in double, so the
    // pulse stays smooth when `now_` is large.
    const float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(now_ * 6.0));
    // rect_outline() strokes inwards from these corners, so 6 units out less 4 of stroke leaves a
    // gap of 2 round the widget.
    pen.rect_outline({rect.x - grow, rect.y - grow},
                     {rect.x + rect.w + grow, rect.y + rect.h + grow},
                     with_alpha(style_.focus, style_.focus.a * pulse), rounding + grow, 4 * units_);
}

}  // namespace vm
