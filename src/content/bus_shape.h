#pragma once
// The measures of a bus's model, worked out once from its entry: where its
// windows, decks, arches and driver are, and how its style rounds and rakes
// its ends. Metres, in the bus's own space (origin on the ground under the
// body's middle, +z forward, +x to the kerb side).

#include <vector>

#include "content/bus_table.h"

namespace vm::content {

struct BusShape {
    explicit BusShape(const BusData& bus);

    BusStyle style;
    float length, width, height;
    float half_length, half_width;
    float clearance;  // ground to the underside of the body
    // The saloon's floor: low behind the doors, or a coach's high over its
    // luggage bays.
    float floor;
    float sill;        // the (lower deck's) side windows start here
    float window_top;  // ... and end here, under the roof band
    bool two_decks;
    float lower_top;      // a double-decker's lower windows end here
    float upper_sill;     // ... and its upper windows start here
    float screen_bottom;  // the wind screen comes down to here
    float screen_top;     // ... and reaches up to here
    // How far the wind screen's top stands back of its foot (0: upright).
    float rake;
    // The ends' rounding seen from above: the radius of the corners.
    float corner;
    // The roof's front: over a raked wind screen's top, a little ahead of it.
    float roof_front;
    float front_axle, rear_axle, track, wheel_radius;
    // A wheel arch: straight sides up to the axle, then round it a half
    // circle of this radius, flattened to rise `arch_rise` where the
    // window sill is low (a low-floor double-decker's).
    float arch_half, arch_rise;
    float arch_top;                        // the arch's top above the ground
    float driver_x, driver_z, driver_eye;  // the driver's eye

    // The body's half width at `z`, its ends rounded in plan; `inset` metres
    // in from the paint (the rounding follows, so it stays parallel).
    float half_width_at(float z, float inset = 0) const;
    // Where the raked wind screen's face is at height `y` (its foot at the
    // front, its top `rake` back); an upright one stands at the front.
    float screen_z(float y) const;
    // ... and the height of a raked one's face at `z`.
    float screen_y(float z) const;
    // `z0`, the places between it and `z1` where the rounding of the ends
    // turns, and `z1`: the stations of a loft that follows the plan, or the
    // plan grown `out` metres all round (bumpers; negative: inset).
    std::vector<float> plan_stations(float z0, float z1, float out = 0) const;
};

}  // namespace vm::content
