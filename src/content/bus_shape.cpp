/*
 * Derives the measures of a bus's model from its table entry, all in one initialiser list.
 */
#include "content/bus_shape.h"

#include <algorithm>

#include "content/bus_physics.h"

namespace vm::content {

namespace {

// The driver sits on the left, as on buses that stop at a kerb on the right.
constexpr float kDriverFromSide = 0.62f;
constexpr float kDriverFromFront = 1.25f;

}  // namespace

// Members initialise in the order the struct declares them, and later ones read earlier ones, as
// driver_x reads half_width, so the declarations must keep that order. On a single-decker
// lower_top and upper_sill both equal window_top, which leaves the upper windows no height. A 12
// by 2.55 m body puts the driver at x -0.655, z 4.75.
BusShape::BusShape(const BusData& bus)
    : length(bus.body.length),
      width(bus.body.width),
      height(bus.body.height),
      half_length(length / 2),
      half_width(width / 2),
      clearance(kBusGroundClearance),
      sill(bus.body.window_sill),
      window_top(height - kBusRoofBand),
      two_decks(bus.body.decks == 2),
      lower_top(two_decks ? kBusUpperDeckFloor - 0.05f : window_top),
      upper_sill(two_decks ? kBusUpperDeckFloor + 0.45f : window_top),
      screen_bottom(std::max(clearance + 0.55f, bus.body.window_sill - 0.35f)),
      front_axle(bus.wheels.front_axle),
      rear_axle(bus.wheels.front_axle - bus.wheels.wheelbase),
      track(bus.wheels.track),
      wheel_radius(bus.wheels.radius),
      arch_half(bus.wheels.radius + 0.14f),
      arch_top(2 * bus.wheels.radius + 0.08f),
      driver_x(-half_width + kDriverFromSide),
      driver_z(half_length - kDriverFromFront),
      driver_eye(std::max(1.95f, bus.body.window_sill + 0.55f)) {}

}  // namespace vm::content
