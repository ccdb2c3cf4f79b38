/*
 * Works out a bus's measures once from its entry, then answers questions about its outline from
 * them. The style picks the corner radius, the lean of the wind screen and its foot, and the
 * constructor derives the rest. Many initialisers read members set before them, so the class must
 * declare those in the same order. plan_stations says at which z to cut the body, and
 * half_width_at how wide it is there.
 */
#include "content/bus_shape.h"

#include <algorithm>
#include <cmath>

#include "content/bus_physics.h"

namespace vm::content {

namespace {

// The driver sits on the left, as on buses that stop at a kerb on the right.
constexpr float kDriverFromSide = 0.62f;
constexpr float kDriverFromFront = 1.25f;
// Steps to each rounded corner of the plan: seen from a few metres, and
// every step costs triangles in every band of the body.
constexpr int kCornerSteps = 3;

// Metres: the radius of the plan's corners, and how far the wind screen leans back by window_top.
// A rake of 0 means upright.
struct StyleMeasures {
    float corner, rake;
};

StyleMeasures measures(BusStyle style) {
    switch (style) {
        case BusStyle::Midi:
            return {0.32f, 0.22f};
        case BusStyle::Coach:
            return {0.24f, 0.5f};
        case BusStyle::City:
            break;
    }
    return {0.16f, 0};
}

// The height of the wind screen's lower edge. A city bus with its sill at 1.2 gets max(0.9, 1.05)
// = 1.05.
float screen_foot(const BusData& bus) {
    const float sill = bus.body.window_sill;
    switch (bus.body.style) {
        case BusStyle::Midi:
            return kBusGroundClearance + 0.5f;
        // Over the headlamps and the grille, well below the high floor.
        case BusStyle::Coach:
            return kBusGroundClearance + 0.85f;
        case BusStyle::City:
            break;
    }
    // Under the sill, over the lamps and a band of paint.
    return std::max(kBusGroundClearance + 0.55f, sill - 0.15f);
}

}  // namespace

// With one deck, lower_top and upper_sill both equal window_top. The arch is a half circle unless
// the sill is too low: radius 0.5 and sill 0.95 give a rise of min(0.64, 0.39), so its top stays 6
// cm under the sill.
BusShape::BusShape(const BusData& bus)
    : style(bus.body.style),
      length(bus.body.length),
      width(bus.body.width),
      height(bus.body.height),
      half_length(length / 2),
      half_width(width / 2),
      clearance(kBusGroundClearance),
      floor(bus.body.style == BusStyle::Coach ? bus.body.window_sill - 0.75f
                                              : kBusGroundClearance + 0.25f),
      sill(bus.body.window_sill),
      window_top(height - kBusRoofBand),
      two_decks(bus.body.decks == 2),
      lower_top(two_decks ? kBusUpperDeckFloor - 0.05f : window_top),
      upper_sill(two_decks ? kBusUpperDeckFloor + 0.45f : window_top),
      screen_bottom(screen_foot(bus)),
      screen_top(lower_top - 0.07f),
      rake(measures(bus.body.style).rake),
      corner(measures(bus.body.style).corner),
      roof_front(rake > 0 ? half_length - rake + 0.06f : half_length),
      front_axle(bus.wheels.front_axle),
      rear_axle(bus.wheels.front_axle - bus.wheels.wheelbase),
      track(bus.wheels.track),
      wheel_radius(bus.wheels.radius),
      arch_half(bus.wheels.radius + 0.14f),
      arch_rise(std::min(arch_half, sill - 0.06f - bus.wheels.radius)),
      arch_top(bus.wheels.radius + arch_rise),
      driver_x(-half_width + kDriverFromSide),
      driver_z(half_length - kDriverFromFront),
      driver_eye(std::max(1.95f, bus.body.window_sill + 0.55f)) {}

float BusShape::half_width_at(float z, float inset) const {
    // The inset shrinks the radius too, keeping the curve parallel to the body's; an inset past
    // the radius leaves a square corner.
    const float r = std::max(corner - inset, 0.0f);
    const float into = std::abs(z) - (half_length - corner);
    if (into <= 0) return half_width - inset;
    // Clamped so that a z beyond the end can't make the root negative.
    const float across = std::min(into, r);
    return half_width - inset - r + std::sqrt(r * r - across * across);
}

// Runs straight from half_length at the foot to half_length - rake at window_top, not screen_top.
// It isn't clamped: below the foot a raked screen comes out ahead of the body.
float BusShape::screen_z(float y) const {
    if (rake <= 0) return half_length;
    return half_length - rake * (y - screen_bottom) / (window_top - screen_bottom);
}

// The inverse of screen_z, for a rake above 0 only, as it divides by it.
float BusShape::screen_y(float z) const {
    return screen_bottom + (window_top - screen_bottom) * (half_length - z) / rake;
}

std::vector<float> BusShape::plan_stations(float z0, float z1, float out) const {
    std::vector<float> zs{z0};
    for (float end : {-1.0f, 1.0f})
        for (int i = 0; i < kCornerSteps; ++i) {
            // Angles of 0, 30 and 60 degrees: a corner of 0.24 on a half length of 6 gives 5.76,
            // 5.88 and 5.968. The body's very end comes in only as z0 or z1.
            const float a = 1.5707963f * static_cast<float>(i) / kCornerSteps;
            const float z = end * (half_length - corner + (corner + out) * std::sin(a));
            // Stations almost on z0 or z1 are dropped, so that no slice is left with next to no
            // length.
            if (z > z0 + 1e-4f && z < z1 - 1e-4f) zs.push_back(z);
        }
    std::sort(zs.begin(), zs.end());
    zs.push_back(z1);
    return zs;
}

}  // namespace vm::content
