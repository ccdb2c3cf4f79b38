#pragma once
// Vector drawing for the UI over Dear ImGui's draw lists: filled and stroked
// shapes, anti-aliased, in a local frame (origin, scale, turn) so that
// sprites are drawn in their own unit square and stay crisp at any size.
// Colours are straight (not premultiplied) and multiplied by the pen's alpha.

#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

struct ImDrawList;

namespace vm {

class UiFonts;

class Pen {
public:
    Pen(ImDrawList* list, const UiFonts* fonts) : list_(list), fonts_(fonts) {}

    // A pen whose local point p lands at origin + turn(p * scale) of this one.
    Pen framed(Vec2 origin, float scale, float degrees = 0) const;
    // The largest square centred in `rect` (this pen's coordinates) as 0..1,
    // turned `degrees` clockwise about its centre.
    Pen unit_square(const ScreenRect& rect, float degrees = 0) const;
    Pen faded(float alpha) const;
    float alpha() const { return alpha_; }
    // Pixels per local unit.
    float pixel_scale() const { return scale_; }
    Vec2 to_pixels(Vec2 local) const;

    // --- Shapes, in local coordinates; angles in degrees clockwise from up.
    void rect(Vec2 min, Vec2 max, Color c, float rounding = 0) const;
    void rect_gradient(Vec2 min, Vec2 max, Color top, Color bottom, float rounding = 0) const;
    void rect_outline(Vec2 min, Vec2 max, Color c, float rounding, float thickness) const;
    // A soft shadow around a rounded rectangle, fading out over `spread`
    // (gone a tenth of `spread` further out).
    void soft_shadow(Vec2 min, Vec2 max, float rounding, float spread, Color c) const;
    void circle(Vec2 centre, float radius, Color c) const;
    void ring(Vec2 centre, float radius, Color c, float thickness) const;
    void arc(Vec2 centre, float radius, float from, float to, Color c, float thickness) const;
    // A filled slice of a circle (any angle).
    void pie(Vec2 centre, float radius, float from, float to, Color c) const;
    // Any simple polygon (no edge crossing another), convex or not, filled
    // as one shape: a star or a crescent shows no seams inside.
    void polygon(std::span<const Vec2> points, Color c) const;
    void polygon(std::initializer_list<Vec2> points, Color c) const {
        polygon(std::span<const Vec2>(points.begin(), points.size()), c);
    }
    void polyline(std::span<const Vec2> points, Color c, float thickness,
                  bool closed = false) const;
    void polyline(std::initializer_list<Vec2> points, Color c, float thickness,
                  bool closed = false) const {
        polyline(std::span<const Vec2>(points.begin(), points.size()), c, thickness, closed);
    }
    void line(Vec2 a, Vec2 b, Color c, float thickness) const;

    // --- Text, DejaVu Sans; `size` in local units, `top_left` where the
    // first line starts. Not turned with the frame.
    void text(Vec2 top_left, std::string_view text, float size, Color c, bool bold,
              float wrap_width = 0) const;
    // Width and height of the text in local units.
    Vec2 measure(std::string_view text, float size, bool bold, float wrap_width = 0) const;

private:
    void rounded_path(Vec2 min, Vec2 max, float rounding) const;
    unsigned colour(Color c) const;

    ImDrawList* list_;
    const UiFonts* fonts_;
    Vec2 origin_{0, 0};
    float scale_ = 1;
    float cos_ = 1, sin_ = 0;  // the frame's turn
    float alpha_ = 1;
};

// Colour helpers for looks derived from one base colour.
Color lighter(Color c, float amount);  // towards white, 0 to 1
Color darker(Color c, float amount);   // towards black, 0 to 1
Color greyed(Color c);                 // a disabled look: desaturated, dimmer
Color with_alpha(Color c, float a);

}  // namespace vm
