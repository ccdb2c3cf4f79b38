#include "engine/ui/ui_pen.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/ui/polygon_fill.h"
#include "engine/ui/ui_fonts.h"

namespace vm {

namespace {

constexpr float kPi = 3.14159265358979f;

ImVec2 im(Vec2 p) {
    return {p.x, p.y};
}

// Segments for an arc whose chords stray at most `error_px` from it.
int segments_within(float radius_px, float degrees, float error_px) {
    if (radius_px <= error_px) return 1;
    const float chord_angle = 2 * std::acos(1 - error_px / radius_px);
    return std::clamp(static_cast<int>(std::ceil(std::abs(degrees) * kPi / 180.0f / chord_angle)),
                      1, 64);
}

// Segments for an arc of `degrees` at `radius_px`: about one every 3 px of
// arc on small arcs, and on large ones no more than keep each chord within
// a tenth of a pixel of the arc, below what the anti-aliased edge shows.
int segments_for(float radius_px, float degrees) {
    const float length = radius_px * std::abs(degrees) * kPi / 180.0f;
    const int by_length = static_cast<int>(length / 3.0f);
    return std::clamp(std::min(by_length, segments_within(radius_px, degrees, 0.1f)), 2, 64);
}

bool same_point(ImVec2 a, ImVec2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// Fills a polygon (pixels) that is not convex as one shape: the triangles
// of its inside, and the anti-aliased fringe only along its outline, half a
// pixel either side, as Dear ImGui fills a convex one.
void fill_as_one_shape(ImDrawList& l, std::vector<Vec2> points, ImU32 col) {
    // The fringe's normals point outwards for points turning clockwise on screen.
    if (twice_signed_area(points) < 0) std::reverse(points.begin(), points.end());
    const std::vector<int> triangles = triangulate(points);
    const int n = static_cast<int>(points.size());
    const ImVec2 uv = l._Data->TexUvWhitePixel;
    if (!(l.Flags & ImDrawListFlags_AntiAliasedFill)) {
        l.PrimReserve(static_cast<int>(triangles.size()), n);
        const unsigned int base = l._VtxCurrentIdx;
        for (int t : triangles)
            l.PrimWriteIdx(static_cast<ImDrawIdx>(base + static_cast<unsigned int>(t)));
        for (const Vec2& p : points)
            l.PrimWriteVtx(im(p), uv, col);
        return;
    }
    const float fringe = l._FringeScale;
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    l.PrimReserve(static_cast<int>(triangles.size()) + n * 6, n * 2);
    // Vertex 2i is point i moved half a fringe in, 2i + 1 half a fringe out.
    const unsigned int inner = l._VtxCurrentIdx;
    const unsigned int outer = inner + 1;
    auto index = [&](unsigned int first, int i) {
        l.PrimWriteIdx(static_cast<ImDrawIdx>(first + static_cast<unsigned int>(i) * 2));
    };
    for (int t : triangles)
        index(inner, t);
    std::vector<Vec2> normals(points.size());
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        const Vec2 d = points[static_cast<std::size_t>(i1)] - points[static_cast<std::size_t>(i0)];
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        normals[static_cast<std::size_t>(i0)] =
            length > 0 ? Vec2{d.y / length, -d.x / length} : Vec2{0, 0};
    }
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        Vec2 m =
            (normals[static_cast<std::size_t>(i0)] + normals[static_cast<std::size_t>(i1)]) * 0.5f;
        // Longer at a sharp corner, so that the fringe keeps its width
        // along both edges (at most ten times, as Dear ImGui does).
        const float d2 = m.x * m.x + m.y * m.y;
        if (d2 > 1e-6f) m *= std::min(1.0f / d2, 100.0f);
        m *= fringe * 0.5f;
        const Vec2 p = points[static_cast<std::size_t>(i1)];
        l.PrimWriteVtx(im(p - m), uv, col);
        l.PrimWriteVtx(im(p + m), uv, clear);
        index(inner, i1);
        index(inner, i0);
        index(outer, i0);
        index(outer, i0);
        index(outer, i1);
        index(inner, i1);
    }
}

}  // namespace

Color lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Color darker(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}
Color greyed(Color c) {
    const float y = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Squeezes the brightness into 0.35 to 0.65, so black and white both end up as a middling
    // grey.
    const float g = 0.35f + y * 0.3f;
    return {g, g, g * 1.04f, c.a * 0.75f};
}
Color with_alpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

Pen Pen::framed(Vec2 origin, float scale, float degrees) const {
    Pen p = *this;
    // The new origin is a point of this frame, so it passes through this frame's scale, turn and
    // shift.
    p.origin_ = to_pixels(origin);
    p.scale_ = scale_ * scale;
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // The angle sum formulas add the new turn to the present one without recovering the angle
    // itself.
    p.cos_ = cos_ * c - sin_ * s;
    p.sin_ = sin_ * c + cos_ * s;
    return p;
}

Pen Pen::unit_square(const ScreenRect& rect, float degrees) const {
    const float side = std::min(rect.w, rect.h);
    const Vec2 centre = rect.center();
    // Turn about the square's centre: frame at the centre, then shift back by half.
    Pen p = framed(centre, side, degrees);
    // For a rectangle of 80 by 40 at the origin the side is 40 and the centre (40, 20), so local
    // (0, 0) lands on (20, 0) and (1, 1) on (60, 40).
    return p.framed({-0.5f, -0.5f}, 1.0f);
}

Pen Pen::faded(float alpha) const {
    Pen p = *this;
    // Opacity multiplies through nested pens, and the clamp keeps a factor above 1 from undoing an
    // earlier fade.
    p.alpha_ = alpha_ * std::clamp(alpha, 0.0f, 1.0f);
    return p;
}

Vec2 Pen::to_pixels(Vec2 p) const {
    // Scale, then turn, then shift. As y grows downwards, a positive angle turns clockwise.
    const Vec2 s = p * scale_;
    return origin_ + Vec2{s.x * cos_ - s.y * sin_, s.x * sin_ + s.y * cos_};
}

unsigned Pen::colour(Color c) const {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha_, 0.0f, 1.0f)));
}

void Pen::rounded_path(Vec2 min, Vec2 max, float rounding) const {
    ImDrawList& l = *list_;
    l.PathClear();
    const float r = std::clamp(rounding, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    if (r * scale_ < 0.5f) {
        for (Vec2 p : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}})
            l.PathLineTo(im(to_pixels(p)));
        return;
    }
    const int n = segments_for(r * scale_, 90);
    // Corners clockwise from the top-left, each a quarter turn.
    const Vec2 centres[] = {{min.x + r, min.y + r},
                            {max.x - r, min.y + r},
                            {max.x - r, max.y - r},
                            {min.x + r, max.y - r}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = kPi + corner * kPi * 0.5f;
        for (int i = 0; i <= n; ++i) {
            const float a = start + (kPi * 0.5f) * static_cast<float>(i) / static_cast<float>(n);
            const ImVec2 p = im(to_pixels(centres[corner] + Vec2{std::cos(a), std::sin(a)} * r));
            // Where two corners meet (a pill's ends, a disc) one ends where
            // the next begins: a point given twice has no direction, and the
            // stroke's edge would shoot out there in a spike.
            if (l._Path.Size > 0 && same_point(l._Path.back(), p)) continue;
            l.PathLineTo(p);
        }
    }
    if (l._Path.Size > 1 && same_point(l._Path.back(), l._Path[0])) l._Path.pop_back();
}

void Pen::rect(Vec2 min, Vec2 max, Color c, float rounding) const {
    if (c.a * alpha_ <= 0) return;
    rounded_path(min, max, rounding);
    list_->PathFillConvex(colour(c));
}

void Pen::rect_gradient(Vec2 min, Vec2 max, Color top, Color bottom, float rounding) const {
    if (top.a * alpha_ <= 0) return;
    // The vertex counts before and after the fill mark exactly the vertices to recolour, so
    // nothing else may be added between them.
    const int first = list_->VtxBuffer.Size;
    rounded_path(min, max, rounding);
    list_->PathFillConvex(colour(top));
    const int last = list_->VtxBuffer.Size;
    const float mid = (min.x + max.x) * 0.5f;
    // The gradient runs down the middle in screen pixels and so follows the frame's turn. Vertex
    // alpha is kept, which preserves the soft edge and means that only `top` decides the opacity.
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(list_, first, last, im(to_pixels({mid, min.y})),
                                                  im(to_pixels({mid, max.y})), colour(top),
                                                  colour(bottom));
}

void Pen::rect_outline(Vec2 min, Vec2 max, Color c, float rounding, float thickness) const {
    if (c.a * alpha_ <= 0) return;
    // A stroke straddles its path, so the path is moved in by half the thickness: at 4 it lies 2
    // inside and the stroke covers 0 to 4 from the edge.
    const float h = thickness * 0.5f;
    rounded_path(min + Vec2{h, h}, max - Vec2{h, h}, std::max(0.0f, rounding - h));
    list_->PathStroke(colour(c), ImDrawFlags_Closed, thickness * scale_);
}

void Pen::soft_shadow(Vec2 min, Vec2 max, float rounding, float spread, Color c) const {
    // The look is that of five fills, each a fifth of the colour and grown
    // by a fifth more of `spread`: a step down in darkness every fifth. Drawn
    // as one fill of the darkest step and one fringe that fades along the
    // steps' middles to nothing, a tenth of `spread` beyond the last step.
    constexpr int kSteps = 5;
    const float step = std::clamp(c.a * alpha_, 0.0f, 1.0f) / kSteps;
    if (step <= 0) return;
    const float core = 1 - std::pow(1 - step, static_cast<float>(kSteps));
    const ImU32 dark = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, core));
    const ImU32 clear = dark & ~IM_COL32_A_MASK;
    spread = std::max(spread, 0.0f);
    const float near = spread * 0.1f, far = spread * 1.1f;
    // Every contour of the fade is the rectangle grown by a distance: its
    // corners turn about the same centres.
    const float r = std::clamp(rounding, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    const Vec2 centres[] = {{min.x + r, min.y + r},
                            {max.x - r, min.y + r},
                            {max.x - r, max.y - r},
                            {min.x + r, max.y - r}};
    // A blurred edge hides half a pixel of chord.
    const int n = segments_within((r + far) * scale_, 90, 0.5f);
    const bool meet_x = max.x - min.x - 2 * r < 0.01f;  // no straight edge at top and bottom
    const bool meet_y = max.y - min.y - 2 * r < 0.01f;  // nor at the sides
    ImDrawList& l = *list_;
    const ImVec2 uv = l._Data->TexUvWhitePixel;
    // Where two corners meet, the second starts where the first ended.
    const int most = 4 * (n + 1);
    l.PrimReserve((most - 2) * 3 + most * 6, most * 2);
    const unsigned int first = l._VtxCurrentIdx;
    unsigned int points = 0;
    auto emit = [&](int corner, int i) {
        const float a = kPi + static_cast<float>(corner) * kPi * 0.5f +
                        (kPi * 0.5f) * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 out{std::cos(a), std::sin(a)};
        l.PrimWriteVtx(im(to_pixels(centres[corner] + out * (r + near))), uv, dark);
        l.PrimWriteVtx(im(to_pixels(centres[corner] + out * (r + far))), uv, clear);
        ++points;
    };
    for (int corner = 0; corner < 4; ++corner) {
        const bool joined = corner % 2 == 0 ? meet_y : meet_x;
        for (int i = corner > 0 && joined ? 1 : 0; i <= n; ++i)
            if (!(corner == 3 && i == n && meet_y)) emit(corner, i);
    }
    auto index = [&](unsigned int v) { l.PrimWriteIdx(static_cast<ImDrawIdx>(first + v)); };
    for (unsigned int k = 2; k < points; ++k) {
        index(0);
        index((k - 1) * 2);
        index(k * 2);
    }
    for (unsigned int k = 0; k < points; ++k) {
        const unsigned int next = (k + 1) % points;
        index(k * 2);
        index(k * 2 + 1);
        index(next * 2 + 1);
        index(k * 2);
        index(next * 2 + 1);
        index(next * 2);
    }
    // Give back what the joins did not use.
    const int unused = most - static_cast<int>(points);
    l.PrimUnreserve(unused * 3 + unused * 6, unused * 2);
}

void Pen::circle(Vec2 centre, float radius, Color c) const {
    if (c.a * alpha_ <= 0) return;
    const float r = radius * scale_;
    list_->AddCircleFilled(im(to_pixels(centre)), r, colour(c), segments_for(r, 360));
}

void Pen::ring(Vec2 centre, float radius, Color c, float thickness) const {
    if (c.a * alpha_ <= 0) return;
    const float r = radius * scale_;
    list_->AddCircle(im(to_pixels(centre)), r, colour(c), segments_for(r, 360), thickness * scale_);
}

void Pen::arc(Vec2 centre, float radius, float from, float to, Color c, float thickness) const {
    if (c.a * alpha_ <= 0) return;
    const int n = segments_for(radius * scale_, to - from);
    list_->PathClear();
    for (int i = 0; i <= n; ++i) {
        const float deg = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        // Angles count from up, cosine and sine from the right, hence the 90 taken off: 0 gives
        // the top and 90 the right.
        const float a = (deg - 90.0f) * kPi / 180.0f;
        list_->PathLineTo(im(to_pixels(centre + Vec2{std::cos(a), std::sin(a)} * radius)));
    }
    list_->PathStroke(colour(c), 0, thickness * scale_);
}

void Pen::pie(Vec2 centre, float radius, float from, float to, Color c) const {
    if (c.a * alpha_ <= 0) return;
    // Pieces of at most a quarter turn stay convex.
    const float span = to - from;
    // A span of 270 makes 3 pieces and 100 makes 2 of 50 each. At least one piece keeps the
    // divisions below valid when the span is zero.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(span) / 90.0f)));
    for (int k = 0; k < pieces; ++k) {
        const float a0 = from + span * static_cast<float>(k) / static_cast<float>(pieces);
        const float a1 = from + span * static_cast<float>(k + 1) / static_cast<float>(pieces);
        const int n = segments_for(radius * scale_, a1 - a0);
        list_->PathClear();
        list_->PathLineTo(im(to_pixels(centre)));
        for (int i = 0; i <= n; ++i) {
            const float deg = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
            const float a = (deg - 90.0f) * kPi / 180.0f;
            list_->PathLineTo(im(to_pixels(centre + Vec2{std::cos(a), std::sin(a)} * radius)));
        }
        list_->PathFillConvex(colour(c));
    }
}

void Pen::polygon(std::span<const Vec2> points, Color c) const {
    if (c.a * alpha_ <= 0 || points.size() < 3) return;
    list_->PathClear();
    // A point given twice in a row would spike the anti-aliased edge, as in
    // rounded_path.
    for (Vec2 p : points) {
        const ImVec2 at = im(to_pixels(p));
        if (list_->_Path.Size == 0 || !same_point(list_->_Path.back(), at)) list_->PathLineTo(at);
    }
    if (list_->_Path.Size > 1 && same_point(list_->_Path.back(), list_->_Path[0]))
        list_->_Path.pop_back();
    if (list_->_Path.Size < 3) {
        list_->PathClear();
        return;
    }
    std::vector<Vec2> at;
    at.reserve(static_cast<std::size_t>(list_->_Path.Size));
    for (const ImVec2& p : list_->_Path)
        at.push_back({p.x, p.y});
    if (is_convex(at)) {
        list_->PathFillConvex(colour(c));
        return;
    }
    list_->PathClear();
    fill_as_one_shape(*list_, std::move(at), colour(c));
}

void Pen::polyline(std::span<const Vec2> points, Color c, float thickness, bool closed) const {
    if (c.a * alpha_ <= 0 || points.size() < 2) return;
    list_->PathClear();
    for (Vec2 p : points)
        list_->PathLineTo(im(to_pixels(p)));
    const float px = thickness * scale_;
    list_->PathStroke(colour(c), closed ? ImDrawFlags_Closed : 0, px);
    // Round joints and ends: thick strokes otherwise show notches at corners.
    if (px > 3)
        for (Vec2 p : points)
            list_->AddCircleFilled(im(to_pixels(p)), px * 0.5f, colour(c),
                                   segments_for(px * 0.5f, 360));
}

void Pen::line(Vec2 a, Vec2 b, Color c, float thickness) const {
    polyline({a, b}, c, thickness);
}

void Pen::text(Vec2 top_left, std::string_view text, float size, Color c, bool bold,
               float wrap_width) const {
    if (c.a * alpha_ <= 0 || text.empty() || !fonts_) return;
    // Picked by size on screen, so text in a scaled frame uses a font chosen for its real pixels.
    // measure() picks the same way, which keeps measured and drawn widths in agreement.
    const UiFonts::Pick f = fonts_->pick(size * scale_, bold);
    if (!f.font) return;
    list_->AddText(f.font, f.size_px, im(to_pixels(top_left)), colour(c), text.data(),
                   text.data() + text.size(), wrap_width * scale_);
}

Vec2 Pen::measure(std::string_view text, float size, bool bold, float wrap_width) const {
    // Without a font everything measures zero, so callers that wrap by width see every line as
    // fitting.
    if (!fonts_ || text.empty()) return {0, 0};
    const UiFonts::Pick f = fonts_->pick(size * scale_, bold);
    if (!f.font) return {0, 0};
    const ImVec2 s = f.font->CalcTextSizeA(f.size_px, FLT_MAX, wrap_width * scale_, text.data(),
                                           text.data() + text.size());
    // Back to local units, since the font was measured in pixels.
    return Vec2{s.x, s.y} / scale_;
}

}  // namespace vm
