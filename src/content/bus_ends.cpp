// A bus's front and back: the wind screen (upright under a city bus's large
// sign, raked on a midi bus and a coach), the lamps in their housings, the
// grille, the number plates, the mirrors and the signs; at the back the
// rear window, the engine's grille or a coach's engine cover.
#include <algorithm>
#include <string>
#include <vector>

#include "content/bus_model_parts.h"
#include "content/bus_pieces.h"
#include "content/loft_mesh.h"

namespace vm::content {

namespace {

constexpr Vec2 kPlate{0.52f, 0.11f};

// A slab on the raked screen from height y0 up to y1, from `lo` to `hi`
// metres above its face, `half` wide (or, when `half` is 0, the plan's
// width `inset` in from the paint), tinted by `tint`.
void on_slope(MeshPieces& p, const std::string& role, const MaterialRef& m, const BusShape& s,
              float y0, float y1, Vec2 above, float half, float inset = 0, Color tint = kNoTint) {
    std::vector<LoftStation> st;
    for (float z : s.plan_stations(s.screen_z(y1), s.screen_z(y0), -inset)) {
        const float y = s.screen_y(z);
        st.push_back({z, half > 0 ? half : s.half_width_at(z, inset), y + above.x, y + above.y});
    }
    p.add(role, m, make_loft_mesh(loft_box_outline(), st), Mat4(1.0f), tint);
}

// Headlamps (with the indicators beside them) and tail lamps in their
// black housings; the glows of "Lights (l)" cover the same glass.
void lamps(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    for (float side : {-1.0f, 1.0f}) {
        const LampPlace head = head_lamp(s, side);
        const Vec3 hh{head.size.x / 2, head.size.y / 2, 0};
        const float inner = head.centre.x - side * (hh.x + 0.1f);
        const float front = s.half_length;
        span(p, "Trim", m.trim,
             {std::min(head.centre.x + side * (hh.x + 0.03f), inner - side * 0.1f),
              head.centre.y - hh.y - 0.03f, front - 0.02f},
             {std::max(head.centre.x + side * (hh.x + 0.03f), inner - side * 0.1f),
              head.centre.y + hh.y + 0.03f, front + 0.01f});
        span(p, "HeadLenses", m.head_lens, head.centre - hh + Vec3{0, 0, -0.02f}, head.centre + hh);
        span(p, "Indicators", m.indicator, {inner - 0.06f, head.centre.y - hh.y, front - 0.01f},
             {inner + 0.06f, head.centre.y + hh.y, front + 0.02f});

        const LampPlace tail = tail_lamp(s, side);
        const Vec3 th{tail.size.x / 2, tail.size.y / 2, 0};
        const float back = -s.half_length;
        span(p, "Trim", m.trim,
             {tail.centre.x - th.x - 0.03f, tail.centre.y - th.y - 0.2f, back - 0.025f},
             {tail.centre.x + th.x + 0.03f, tail.centre.y + th.y + 0.03f, back + 0.02f});
        span(p, "TailLenses", m.tail_lens, tail.centre - th, tail.centre + th + Vec3{0, 0, 0.04f});
        // Under the red: the indicator, then the reversing lamp.
        span(p, "Indicators", m.indicator,
             {tail.centre.x - th.x, tail.centre.y - th.y - 0.1f, back - 0.03f},
             {tail.centre.x + th.x, tail.centre.y - th.y - 0.02f, back + 0.01f});
        span(p, "HeadLenses", m.head_lens,
             {tail.centre.x - th.x, tail.centre.y - th.y - 0.18f, back - 0.03f},
             {tail.centre.x + th.x, tail.centre.y - th.y - 0.12f, back + 0.01f});
    }
}

void plates(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    const float y = s.clearance + 0.09f;
    for (float end : {-1.0f, 1.0f}) {
        const float z = end * (s.half_length + 0.04f);
        span(p, "HeadLenses", m.head_lens,
             {-kPlate.x / 2, y - kPlate.y / 2, std::min(z, z + end * 0.015f)},
             {kPlate.x / 2, y + kPlate.y / 2, std::max(z, z + end * 0.015f)});
    }
}

// Two streaks of the sky across an upright screen from `lo` to `hi` (x, y),
// at `z`.
void screen_sheen(MeshPieces& p, const BusMaterials& m, Vec2 lo, Vec2 hi, float z) {
    const float tall = hi.y - lo.y, lean = tall * 0.35f, across = hi.x - lo.x;
    for (const auto& [at, wide] : {std::pair{0.52f, 0.09f}, std::pair{0.62f, 0.04f}}) {
        const float x0 = lo.x + across * at, y0 = lo.y + tall * 0.1f, y1 = hi.y - tall * 0.1f;
        decal(p, "Screen", m.screen, {x0, y0, z}, {x0 + wide, y0, z}, {x0 + wide + lean, y1, z},
              {x0 + lean, y1, z}, {0, 0, 1});
    }
}

// An upright wind screen in its black surround, the wipers at its foot;
// on a double-decker the upper deck's two front windows over it.
void upright_front(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    const float w = s.half_width, front = s.half_length;
    span(p, "Trim", m.trim, {-w + 0.09f, s.screen_bottom - 0.04f, front - 0.07f},
         {w - 0.09f, s.lower_top, front + 0.004f});
    // The band under the side windows carried across the front, under the
    // screen.
    const float band = s.screen_bottom - 0.1f, edge = w - s.corner;
    decal(p, "Stripe", m.stripe, {-edge, band - 0.05f, front + kLineOff},
          {edge, band - 0.05f, front + kLineOff}, {edge, band, front + kLineOff},
          {-edge, band, front + kLineOff}, {0, 0, 1});
    span(p, "Screen", m.screen, {-w + 0.12f, s.screen_bottom, front - 0.06f},
         {w - 0.12f, s.screen_top, front + 0.015f}, m.screen_tint);
    for (float side : {-1.0f, 1.0f})
        p.add(
            "Trim", m.trim, make_box_mesh({0.75f, 0.025f, 0.025f}),
            placed({side * w * 0.38f, s.screen_bottom + 0.14f, front + 0.03f}, {0, 0, side * 12}));
    screen_sheen(p, m, {-w + 0.12f, s.screen_bottom}, {w - 0.12f, s.screen_top},
                 front + 0.015f + kGapOff);
    if (!s.two_decks) return;
    span(p, "Trim", m.trim, {-w + 0.08f, s.upper_sill, front - 0.07f},
         {w - 0.08f, s.window_top, front + 0.004f});
    for (float side : {-1.0f, 1.0f})
        span(p, "Screen", m.screen,
             {std::min(side * 0.05f, side * (w - 0.12f)), s.upper_sill + 0.06f, front - 0.06f},
             {std::max(side * 0.05f, side * (w - 0.12f)), s.window_top - 0.05f, front + 0.015f},
             m.screen_tint);
}

// A raked one-piece wind screen over its black surround (bus_body.cpp
// builds that), the wipers parked along its foot.
void raked_front(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    on_slope(p, "Screen", m.screen, s, s.screen_bottom + 0.05f, s.screen_top, {-0.01f, 0.012f}, 0,
             0.08f, m.screen_tint);
    // The streaks of sky, under a coach's sign.
    const float w = s.half_width - 0.2f, foot = s.screen_bottom + 0.05f;
    const float top = s.style == BusStyle::Coach ? s.screen_top - 0.3f : s.screen_top;
    const float tall = top - foot, lean = tall * 0.3f;
    auto on_glass = [&](float x, float y) { return Vec3{x, y, s.screen_z(y - 0.016f)}; };
    for (const auto& [at, wide] : {std::pair{0.5f, 0.09f}, std::pair{0.6f, 0.04f}}) {
        const float x0 = -w + 2 * w * at, y0 = foot + tall * 0.1f, y1 = top - tall * 0.1f;
        decal(p, "Screen", m.screen, on_glass(x0, y0), on_glass(x0 + wide, y0),
              on_glass(x0 + wide + lean, y1), on_glass(x0 + lean, y1), {0, 0.3f, 1});
    }
    const float y = s.screen_bottom + 0.1f;
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * 0.08f, x1 = side * (s.half_width - 0.3f);
        bar(p, "Trim", m.trim, {x0, y, s.screen_z(y) + 0.03f},
            {x1, y + 0.06f, s.screen_z(y + 0.06f) + 0.03f}, {0.025f, 0.025f});
    }
}

// Between the lamps: the grille, and on a coach a bright bar over it.
void grille(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    // Up to the lamps' housings (see lamps).
    const LampPlace head = head_lamp(s, 1);
    const float inner = head.centre.x - head.size.x / 2 - 0.24f, front = s.half_length;
    const float y = head.centre.y;
    span(p, "Trim", m.trim, {-inner, y - 0.07f, front - 0.02f}, {inner, y + 0.07f, front + 0.012f});
    if (s.style != BusStyle::Coach) return;
    span(p, "Mirror", m.chrome, {-s.half_width + s.corner + 0.04f, y + 0.15f, front - 0.02f},
         {s.half_width - s.corner - 0.04f, y + 0.22f, front + 0.014f});
    span(p, "Trim", m.trim, {-inner, y - 0.2f, front - 0.02f}, {inner, y - 0.1f, front + 0.012f});
}

// Mirrors on arms ahead of the front corners, as city buses carry them; a
// coach's hang from the roof's front corners in front of the screen.
void mirrors(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    const float w = s.half_width;
    for (float side : {-1.0f, 1.0f}) {
        if (s.style == BusStyle::Coach) {
            const float top = s.window_top + 0.05f, z0 = s.roof_front - 0.12f;
            const Vec3 tip{side * (w + 0.12f), s.window_top - 0.1f, s.half_length + 0.42f};
            bar(p, "Trim", m.trim, {side * (w - 0.2f), top, z0}, tip, {0.05f, 0.04f});
            span(p, "Trim", m.trim, tip + Vec3{-0.07f, -0.7f, -0.1f}, tip + Vec3{0.07f, 0, 0.02f});
            span(p, "Mirror", m.chrome, tip + Vec3{-0.06f, -0.66f, -0.125f},
                 tip + Vec3{0.06f, -0.04f, -0.1f});
            continue;
        }
        const float y = s.lower_top - 0.15f, base = s.screen_z(y) - 0.1f;
        const float x = side * (w + 0.22f), front = s.half_length;
        span(p, "Trim", m.trim, {std::min(x, side * w) - 0.02f, y - 0.03f, base},
             {std::max(x, side * w) + 0.02f, y + 0.03f, base + 0.06f});
        span(p, "Trim", m.trim, {x - 0.02f, y - 0.03f, base}, {x + 0.02f, y + 0.03f, front + 0.3f});
        span(p, "Trim", m.trim, {x - 0.06f, y - 0.5f, front + 0.22f},
             {x + 0.06f, y - 0.02f, front + 0.4f});
        span(p, "Mirror", m.chrome, {x - 0.05f, y - 0.46f, front + 0.19f},
             {x + 0.05f, y - 0.06f, front + 0.22f});
    }
}

// The lit destination sign: a city bus's large one over the wind screen
// (a double-decker's between its decks), a midi bus's over its raked
// screen, a coach's small one behind the top of its screen; one by the
// front door, and the route at the back.
void signs(MeshPieces& p, const BusShape& s, const BusMaterials& m,
           const std::vector<DoorPlace>& doors) {
    if (s.style == BusStyle::Coach) {
        on_slope(p, "Sign", m.sign, s, s.screen_top - 0.26f, s.screen_top - 0.08f, {0.004f, 0.022f},
                 0.42f);
    } else {
        const float front = s.roof_front;
        const float y = s.two_decks ? (s.lower_top + s.upper_sill) / 2
                                    : s.window_top + kBusRoofBand / 2 - 0.02f;
        const float w = s.width * (s.style == BusStyle::Midi ? 0.3f : 0.36f);
        span(p, "Trim", m.trim, {-w - 0.04f, y - 0.14f, front - 0.02f},
             {w + 0.04f, y + 0.14f, front + 0.03f});
        span(p, "Sign", m.sign, {-w, y - 0.1f, front + 0.03f}, {w, y + 0.1f, front + 0.04f});
        const float side_z = doors.front().z - doors.front().width / 2 - 0.7f;
        const float side_y = s.lower_top - 0.22f;
        span(p, "Sign", m.sign, {s.half_width + 0.002f, side_y - 0.1f, side_z - 0.45f},
             {s.half_width + 0.012f, side_y + 0.1f, side_z + 0.45f});
    }
    span(p, "Sign", m.sign, {-0.3f, s.window_top - 0.22f, -s.half_length - 0.022f},
         {0.3f, s.window_top - 0.06f, -s.half_length - 0.012f});
}

// The rear window in the back's wall from `from` to `to`, its top
// `glazed` share of the height.
void rear_window(MeshPieces& p, const BusShape& s, const BusMaterials& m, float from, float to,
                 float glazed) {
    const float x = s.half_width - s.corner - 0.04f, back = -s.half_length;
    span(p, "Screen", m.screen, {-x, to - (to - from) * glazed + 0.05f, back - 0.012f},
         {x, to - 0.03f, back + 0.05f}, m.screen_tint);
}

// A city bus's engine grille low in the back, its louvres across it; a
// coach's engine cover outlined by its gaps, louvred along its top.
void engine(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    const float back = -s.half_length, c = s.clearance;
    const Vec3 facing{0, 0, -1};
    auto louvres = [&](float x, float y0, float y1, int count, float off) {
        const float step = (y1 - y0) / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float y = y0 + step * (static_cast<float>(i) + 0.25f);
            decal(p, "Skirt", m.skirt, {-x, y, back - off}, {x, y, back - off},
                  {x, y + step * 0.5f, back - off}, {-x, y + step * 0.5f, back - off}, facing);
        }
    };
    if (s.style != BusStyle::Coach) {
        const float x = s.half_width - s.corner - 0.3f;
        span(p, "Trim", m.trim, {-x, c + 0.32f, back - 0.025f}, {x, c + 0.68f, back + 0.02f});
        louvres(x - 0.04f, c + 0.36f, c + 0.64f, 4, 0.03f);
        return;
    }
    const float x = s.half_width - s.corner - 0.3f, lo = c + 0.3f, hi = s.sill - 0.3f;
    const float g = 0.016f;
    for (const auto& [a, b] :
         {std::pair{Vec2{-x, lo}, Vec2{x, lo + g}}, std::pair{Vec2{-x, hi - g}, Vec2{x, hi}},
          std::pair{Vec2{-x, lo}, Vec2{-x + g, hi}}, std::pair{Vec2{x - g, lo}, Vec2{x, hi}}})
        decal(p, "Trim", m.trim, {a.x, a.y, back - kGapOff}, {b.x, a.y, back - kGapOff},
              {b.x, b.y, back - kGapOff}, {a.x, b.y, back - kGapOff}, facing);
    louvres(x - 0.12f, hi - 0.42f, hi - 0.08f, 5, kLineOff);
}

}  // namespace

LampPlace head_lamp(const BusShape& s, float side) {
    Vec2 size{0.36f, 0.16f};
    float y = s.clearance + 0.44f;
    if (s.style == BusStyle::Midi) {
        size = {0.32f, 0.14f};
        y = s.clearance + 0.38f;
    } else if (s.style == BusStyle::Coach) {
        size = {0.42f, 0.14f};
        y = s.clearance + 0.52f;
    }
    const float x = s.half_width - s.corner - 0.03f - size.x / 2;
    return {{side * x, y, s.half_length + 0.02f}, size};
}

LampPlace tail_lamp(const BusShape& s, float side) {
    const Vec2 size{0.2f, s.style == BusStyle::Coach ? 0.75f : 0.48f};
    const float x = s.half_width - s.corner - 0.05f - size.x / 2;
    const float y = s.clearance + 0.62f + size.y / 2;
    return {{side * x, y, -s.half_length - 0.03f}, size};
}

void build_ends(MeshPieces& p, const BusShape& s, const BusMaterials& m,
                const std::vector<DoorPlace>& doors) {
    if (s.rake > 0)
        raked_front(p, s, m);
    else
        upright_front(p, s, m);
    lamps(p, s, m);
    grille(p, s, m);
    plates(p, s, m);
    mirrors(p, s, m);
    signs(p, s, m, doors);
    rear_window(p, s, m, s.sill, s.lower_top, s.style == BusStyle::Coach ? 0.4f : 0.45f);
    if (s.two_decks) rear_window(p, s, m, s.upper_sill, s.window_top, 0.75f);
    engine(p, s, m);
}

}  // namespace vm::content
