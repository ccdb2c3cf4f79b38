#pragma once
// The measures of a bus's model, worked out once from its entry: where its
// windows, decks, arches and driver are. Metres, in the bus's own space
// (origin on the ground under the body's middle, +z forward, +x to the
// kerb side).

#include "content/bus_table.h"

namespace vm::content {

struct BusShape {
    explicit BusShape(const BusData& bus);

    float length, width, height;
    float half_length, half_width;
    float clearance;   // ground to the underside of the body
    float sill;        // the (lower deck's) side windows start here
    float window_top;  // ... and end here, under the roof band
    bool two_decks;
    float lower_top;      // a double-decker's lower windows end here
    float upper_sill;     // ... and its upper windows start here
    float screen_bottom;  // the wind screen comes down to here
    float front_axle, rear_axle, track, wheel_radius;
    float arch_half;                       // half the length of a wheel arch
    float arch_top;                        // the arch's top above the ground
    float driver_x, driver_z, driver_eye;  // the driver's eye
};

}  // namespace vm::content
