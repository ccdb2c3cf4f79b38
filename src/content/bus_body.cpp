// A bus's body in bands from the skirt to the roof band, each one loft that
// follows the plan's rounded ends: the painted lower body with its wheel
// arches cut round, the window bands, the paint between the decks and round
// the back; with the arches' lips, the bumpers and the underside.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/bus_model_parts.h"
#include "content/bus_pieces.h"
#include "content/loft_mesh.h"

namespace vm::content {

namespace {

constexpr float kHalfTurn = 3.14159265f;
constexpr int kArchSteps = 8;
constexpr float kLipWidth = 0.06f;   // the arch's rubber lip, beyond the opening
constexpr float kLipInset = 0.025f;  // ... and hanging into it
constexpr float kGlassInset = 0.04f;
constexpr float kBumperOut = 0.04f;

// Stations along `zs` following the plan grown by `out`, from `bottom` to `top`.
std::vector<LoftStation> along_plan(const BusShape& s, const std::vector<float>& zs, float out,
                                    float bottom, float top) {
    std::vector<LoftStation> st;
    for (float z : zs)
        st.push_back({z, s.half_width_at(z, -out), bottom, top});
    return st;
}

void loft(MeshPieces& p, const std::string& role, const MaterialRef& m,
          const std::vector<LoftStation>& st, float v_foot = 0, Color tint = kNoTint) {
    p.add(role, m, make_loft_mesh(loft_box_outline(), st, v_foot), Mat4(1.0f), tint);
}

// Paint above the sills, in the body's colour alone (see plain_v).
void plain_paint(MeshPieces& p, const BusMaterials& m, const std::vector<LoftStation>& st) {
    Mesh mesh = *make_loft_mesh(loft_box_outline(), st);
    for (Vec2& uv : mesh.uvs)
        uv.y = m.plain_v;
    p.add("Body", m.paint, mesh, Mat4(1.0f));
}

// The lower body from the back to the front, the arches cut into its
// straight middle: straight sides up to the axle, then a half circle (or
// ellipse, see BusShape::arch_rise).
std::vector<LoftStation> lower_body(const BusShape& s) {
    const float c = s.clearance, a = s.arch_half, rise = s.arch_rise, r = s.wheel_radius;
    std::vector<LoftStation> st;
    for (float z : s.plan_stations(-s.half_length, s.half_length)) {
        for (float axle : {s.rear_axle, s.front_axle}) {
            const float from = axle - a;
            if (!(st.size() > 0 && st.back().z < from && z > axle + a)) continue;
            st.push_back({from, s.half_width, c, s.sill});
            for (int i = 0; i <= kArchSteps; ++i) {
                const float t = kHalfTurn * static_cast<float>(i) / kArchSteps;
                st.push_back(
                    {axle - a * std::cos(t), s.half_width, r + rise * std::sin(t), s.sill});
            }
            st.push_back({axle + a, s.half_width, c, s.sill});
        }
        st.push_back({z, s.half_width_at(z), c, s.sill});
    }
    if (s.rake <= 0) return st;
    // Under a raked wind screen the body stops at the screen's foot; the
    // screen's surround fills the rest (see raked_front).
    const float cut = s.half_length - s.rake;
    std::vector<LoftStation> out;
    for (const LoftStation& k : st) {
        if (k.z > cut && out.back().z < cut) {
            const float hw = s.half_width_at(cut);
            out.push_back({cut, hw, c, s.sill});
            out.push_back({cut, hw, c, s.screen_bottom});
        }
        out.push_back(k);
        if (k.z > cut) out.back().top = s.screen_bottom;
    }
    return out;
}

// The rubber lip round an arch: a band across the whole width between two
// half circles (or ellipses) round the opening's, standing just proud of
// both sides and lining the arch.
std::vector<LoftStation> arch_lip(const BusShape& s, float axle) {
    const Vec2 inner{s.arch_half - kLipInset, s.arch_rise - kLipInset},
        outer{s.arch_half + kLipWidth, s.arch_rise + kLipWidth};
    std::vector<float> zs;
    for (const Vec2& radius : {inner, outer})
        for (int i = 0; i <= kArchSteps; ++i)
            zs.push_back(axle -
                         radius.x * std::cos(kHalfTurn * static_cast<float>(i) / kArchSteps));
    std::sort(zs.begin(), zs.end());
    auto above = [&](const Vec2& radius, float z) {
        const float d = std::min(std::abs(z - axle) / radius.x, 1.0f);
        return s.wheel_radius + radius.y * std::sqrt(1 - d * d);
    };
    std::vector<LoftStation> st;
    for (float z : zs)
        st.push_back({z, s.half_width + kLipOff, above(inner, z), above(outer, z)});
    return st;
}

// A raked wind screen's surround, seen from the side as a triangle from the
// screen's foot at the front to the top of the side windows.
std::vector<LoftStation> raked_front(const BusShape& s) {
    const float from = s.half_length - s.rake;
    std::vector<LoftStation> st;
    for (float z : s.plan_stations(from, s.half_length))
        st.push_back({z, s.half_width_at(z), s.screen_bottom, s.screen_y(z)});
    return st;
}

}  // namespace

void build_body(MeshPieces& p, const BusShape& s, const BusMaterials& m) {
    const float hl = s.half_length, c = s.clearance;
    loft(p, "Body", m.paint, lower_body(s), c);

    // The window bands, a little in from the paint, from the back's corner
    // to the front: round it (wrapping round the corners under an upright
    // wind screen) or 2 cm into a raked screen's surround. At the back they
    // meet the paint 2 cm behind the corner: their ends stay clear of the
    // end pillars' faces.
    const float back = -(hl - s.corner) - 0.02f;
    const float front = s.rake > 0 ? hl - s.rake + 0.02f : hl - kGlassInset;
    std::vector<std::pair<float, float>> bands{{s.sill, s.lower_top}};
    if (s.two_decks) bands.push_back({s.upper_sill, s.window_top});
    for (const auto& [from, to] : bands) {
        loft(p, "Glass", m.glass,
             along_plan(s, s.plan_stations(back, front, -kGlassInset), -kGlassInset, from, to), 0,
             m.glass_tint);
        // The back's corners and its wall are painted up to the roof.
        plain_paint(p, m, along_plan(s, s.plan_stations(-hl, back), 0, from, to));
    }
    if (s.two_decks)
        plain_paint(p, m, along_plan(s, s.plan_stations(-hl, hl), 0, s.lower_top, s.upper_sill));
    // A raked screen's surround: black on a coach, a midi bus's face in its
    // paint.
    if (s.rake > 0) {
        if (s.style == BusStyle::Midi)
            plain_paint(p, m, raked_front(s));
        else
            loft(p, "Trim", m.trim, raked_front(s));
    }

    for (float axle : {s.rear_axle, s.front_axle})
        loft(p, "Skirt", m.skirt, arch_lip(s, axle));
    // Bumpers wrapped round the corners, a few centimetres proud.
    const float bumper_lo = c - 0.06f, bumper_hi = c + 0.24f, wrap = s.corner + 0.35f;
    loft(p, "Skirt", m.skirt,
         along_plan(s, s.plan_stations(hl - wrap, hl + kBumperOut, kBumperOut), kBumperOut,
                    bumper_lo, bumper_hi));
    loft(p, "Skirt", m.skirt,
         along_plan(s, s.plan_stations(-hl - kBumperOut, -hl + wrap, kBumperOut), kBumperOut,
                    bumper_lo, bumper_hi));
    // Seen through the arches: the dark underside between the wheels.
    span(p, "Trim", m.trim, {-s.half_width + 0.5f, c - 0.1f, -hl + 0.3f},
         {s.half_width - 0.5f, 2 * s.wheel_radius, hl - 0.3f});
}

}  // namespace vm::content
