// A bus's sides: the pillars between the windows, the streaks of sky and
// the seats seen through them, the doors on the kerb side, the band under
// the windows, and a coach's luggage bays and the sweep of its livery.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/bus_model_parts.h"
#include "content/bus_pieces.h"
#include "content/loft_mesh.h"

namespace vm::content {

namespace {

constexpr float kBayLength = 1.65f;  // a side window's length, about
constexpr float kDoorWidth = 1.25f;
constexpr float kHatchLength = 1.7f;  // a luggage bay's door, about
constexpr float kGap = 0.016f;        // a panel gap's width

float door_top(const BusShape& s) {
    return std::min(s.lower_top, s.clearance + 2.35f);
}

bool in_door(const std::vector<DoorPlace>& doors, float z, float margin) {
    for (const DoorPlace& d : doors)
        if (std::abs(z - d.z) < d.width / 2 + margin) return true;
    return false;
}

// The window bands run from the back's painted corner to the front: to
// the corner under an upright screen, to a raked one's surround.
float glass_back(const BusShape& s) {
    return -(s.half_length - s.corner);
}
float glass_front(const BusShape& s) {
    return s.rake > 0 ? s.half_length - s.rake : s.half_length - s.corner;
}

// On the window from `along` (z) and `up` (y), bay number `bay`: two
// streaks of sky leaning forwards and, dark against the saloon's glow at
// night, the backs of its seats and a passenger here and there. `doors`:
// the kerb side's doors, which cover their windows.
void window_glass(MeshPieces& p, const BusShape& s, const BusMaterials& m,
                  const std::vector<DoorPlace>& doors, int bay, Vec2 along, Vec2 up) {
    const float length = along.y - along.x, tall = up.y - up.x, lean = tall * 0.45f;
    const float glass = s.half_width - 0.04f;
    for (float side : {-1.0f, 1.0f}) {
        if (side > 0 && in_door(doors, (along.x + along.y) / 2, 0.2f)) continue;
        const Vec3 facing{side, 0, 0};
        const float x = side * (glass + kLineOff);
        for (const auto& [at, wide] : {std::pair{0.2f, 0.2f}, std::pair{0.36f, 0.07f}}) {
            const float z0 = along.x + length * at, y0 = up.x + tall * 0.12f,
                        y1 = up.y - tall * 0.12f;
            decal(p, "Glass", m.glass, {x, y0, z0}, {x, y0, z0 + wide}, {x, y1, z0 + wide + lean},
                  {x, y1, z0 + lean}, facing);
        }
        const float seat_top = up.x + std::min(0.4f, tall * 0.3f);
        for (float at : {0.3f, 0.72f}) {
            const float z0 = along.x + length * at - 0.23f;
            side_decal(p, "Trim", m.trim, side, glass, kGapOff, {z0, up.x + 0.02f},
                       {z0 + 0.46f, seat_top});
        }
        if ((bay + (side > 0 ? 1 : 0)) % 3 != 1) continue;
        const float head = along.x + length * (side > 0 ? 0.3f : 0.72f);
        side_decal(p, "Trim", m.trim, side, glass, kGapOff, {head - 0.09f, seat_top},
                   {head + 0.09f, seat_top + 0.2f});
    }
}

// Dark pillars between the side windows, from `from` to `to`; the kerb
// side's doors reach up through the lower deck's.
void pillars(MeshPieces& p, const BusShape& s, const BusMaterials& m,
             const std::vector<DoorPlace>& doors, float from, float to) {
    const float w = s.half_width, back = glass_back(s) + 0.06f, front = glass_front(s) - 0.06f;
    const int bays = std::max(2, static_cast<int>((front - back) / kBayLength));
    const float bay = (front - back) / static_cast<float>(bays);
    const bool lower = from == s.sill;
    for (int i = 0; i <= bays; ++i) {
        const float z = back + bay * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            if (side > 0 && lower && in_door(doors, z, 0.05f)) continue;
            span(p, "Trim", m.trim, {side > 0 ? w - 0.1f : -w, from, z - 0.06f},
                 {side > 0 ? w : -w + 0.1f, to, z + 0.06f});
        }
        if (i < bays)
            window_glass(p, s, m, lower ? doors : std::vector<DoorPlace>{}, i, {z, z + bay},
                         {from, to});
    }
}

void doors(MeshPieces& p, const BusShape& s, const BusMaterials& m,
           const std::vector<DoorPlace>& places) {
    const float x = s.half_width, top = door_top(s);
    for (const DoorPlace& d : places) {
        const float half = d.width / 2;
        span(p, "Trim", m.trim, {x, s.clearance + 0.12f, d.z - half}, {x + kSkin, top, d.z + half});
        for (float leaf : {-1.0f, 1.0f}) {
            const float from = d.z + (leaf < 0 ? -half + 0.06f : 0.03f);
            // Over the bumper, which wraps round as far as the front door.
            span(p, "Glass", m.glass, {x + kSkin, s.clearance + 0.27f, from},
                 {x + 2 * kSkin, top - 0.08f, from + half - 0.09f}, m.glass_tint);
        }
    }
}

// The band under the windows from `sill`: round the back and along both
// sides, broken by the kerb side's doors (their frames stand as proud).
void band(MeshPieces& p, const BusShape& s, const BusMaterials& m,
          const std::vector<DoorPlace>& places, float sill) {
    const float w = s.half_width, lo = sill - 0.14f, hi = sill - 0.04f;
    // Into a raked screen's surround, clear of the body's step under it.
    const float back = glass_back(s), front = glass_front(s) + (s.rake > 0 ? 0.03f : 0);
    std::vector<LoftStation> round_back;
    for (float z : s.plan_stations(-s.half_length - kSkin, back, kSkin))
        round_back.push_back({z, s.half_width_at(z, -kSkin), lo, hi});
    p.add("Stripe", m.stripe, make_loft_mesh(loft_box_outline(), round_back), Mat4(1.0f));
    span(p, "Stripe", m.stripe, {-w - kSkin, lo, back}, {-w + kSkin, hi, front});
    float from = back;
    std::vector<DoorPlace> sorted = places;
    std::sort(sorted.begin(), sorted.end(),
              [](const DoorPlace& a, const DoorPlace& b) { return a.z < b.z; });
    for (const DoorPlace& d : sorted) {
        const float to = std::min(d.z - d.width / 2, front);
        if (to > from) span(p, "Stripe", m.stripe, {w - kSkin, lo, from}, {w + kSkin, hi, to});
        from = std::max(from, d.z + d.width / 2);
    }
    if (front > from) span(p, "Stripe", m.stripe, {w - kSkin, lo, from}, {w + kSkin, hi, front});
}

// A coach's luggage bays between the axles: doors outlined by their gaps,
// each with its handle, round the middle door on the kerb side.
void luggage_bays(MeshPieces& p, const BusShape& s, const BusMaterials& m,
                  const std::vector<DoorPlace>& places) {
    const float w = s.half_width, lo = s.clearance + 0.2f, hi = s.sill - 0.24f;
    // Clear of the arches' lips.
    const float from = s.rear_axle + s.arch_half + 0.2f, to = s.front_axle - s.arch_half - 0.2f;
    for (float side : {-1.0f, 1.0f}) {
        // The stretches between the arches and the doors on this side.
        std::vector<std::pair<float, float>> runs{{from, to}};
        if (side > 0)
            for (const DoorPlace& d : places) {
                std::vector<std::pair<float, float>> cut;
                for (const auto& [a, b] : runs) {
                    const float d0 = d.z - d.width / 2 - 0.12f, d1 = d.z + d.width / 2 + 0.12f;
                    if (d1 <= a || d0 >= b) {
                        cut.push_back({a, b});
                        continue;
                    }
                    if (d0 > a) cut.push_back({a, d0});
                    if (d1 < b) cut.push_back({d1, b});
                }
                runs = cut;
            }
        for (const auto& [a, b] : runs) {
            if (b - a < 0.6f) continue;
            const int hatches = std::max(1, static_cast<int>((b - a) / kHatchLength + 0.5f));
            const float each = (b - a) / static_cast<float>(hatches);
            side_decal(p, "Trim", m.trim, side, w, kGapOff, {a, hi - kGap}, {b, hi});
            side_decal(p, "Trim", m.trim, side, w, kGapOff, {a, lo}, {b, lo + kGap});
            for (int i = 0; i <= hatches; ++i) {
                const float z = a + each * static_cast<float>(i);
                side_decal(p, "Trim", m.trim, side, w, kGapOff, {z - kGap / 2, lo},
                           {z + kGap / 2, hi});
            }
            for (int i = 0; i < hatches; ++i) {
                const float z = a + each * (static_cast<float>(i) + 0.5f);
                span(p, "Mirror", m.chrome, {side * w - 0.015f, lo + 0.12f, z - 0.12f},
                     {side * w + 0.015f, lo + 0.16f, z + 0.12f});
            }
        }
    }
}

// A coach's livery sweeps up from behind its middle door to the windows at
// the back, over the rear wheels: a broad band and a line under it, of the
// stripe's colour.
void sweep(MeshPieces& p, const BusShape& s, const BusMaterials& m,
           const std::vector<DoorPlace>& places) {
    const float w = s.half_width;
    const DoorPlace& middle = places.size() > 1 ? places[1] : places[0];
    const float front = std::min(middle.z - middle.width / 2, s.front_axle - s.arch_half) - 0.3f;
    const float back = glass_back(s) + 0.1f;
    const float low = s.clearance + 0.3f, high = s.sill - 0.36f;
    for (float side : {-1.0f, 1.0f})
        for (const auto& [drop, thick] : {std::pair{0.0f, 0.22f}, std::pair{0.2f, 0.06f}}) {
            const float x = side * (w + kLineOff);
            const Vec3 facing{side, 0, 0};
            decal(p, "Stripe", m.stripe, {x, low - drop, front}, {x, low - drop + thick, front},
                  {x, high - drop + thick, back}, {x, high - drop, back}, facing);
        }
}

}  // namespace

std::vector<DoorPlace> door_places(const BusShape& s, int doors) {
    // The front door between the front arch and the front (under a raked
    // wind screen, behind its top).
    const float arch_end = s.front_axle + s.arch_half + 0.06f;
    const float ahead = std::min(s.half_length - 0.15f, s.screen_z(door_top(s)) - 0.05f);
    const float first = std::min(kDoorWidth, ahead - arch_end);
    std::vector<DoorPlace> out{{ahead - first / 2, first}};
    if (doors >= 2)
        out.push_back({(s.front_axle + s.rear_axle) / 2 - (doors == 3 ? 0.6f : 0), kDoorWidth});
    if (doors >= 3) out.push_back({s.rear_axle - s.arch_half - 0.3f - kDoorWidth / 2, kDoorWidth});
    return out;
}

void build_sides(MeshPieces& p, const BusShape& s, const BusMaterials& m,
                 const std::vector<DoorPlace>& places) {
    pillars(p, s, m, places, s.sill, s.lower_top);
    if (s.two_decks) pillars(p, s, m, places, s.upper_sill, s.window_top);
    doors(p, s, m, places);
    band(p, s, m, places, s.sill);
    // A double-decker's upper windows stand on a band of their own (no
    // doors up there).
    if (s.two_decks) band(p, s, m, {}, s.upper_sill);
    if (s.style == BusStyle::Coach) {
        luggage_bays(p, s, m, places);
        sweep(p, s, m, places);
    }
}

}  // namespace vm::content
