#pragma once
// What a tuning makes of a vehicle on a flat road, worked out from the drive
// train alone, with the vehicle as a point mass: the figures a showroom card
// quotes. The physics (wheels, tyres, suspension) drives the same drive
// train, so its runs come out close to these; the tests hold them to it.

#include "engine/vehicle/vehicle_tuning.h"

namespace vm {

struct DriveFigures {
    float top_speed = 0;      // m/s after a long run at full gas
    float seconds_to_50 = 0;  // from rest to 50 km/h at full gas
    float stop_from_50 = 0;   // metres from 50 km/h to a stop on the full brake
    // Metres across the circle the outer front wheel draws at full lock,
    // driving slowly (both front wheels turn alike).
    float turning_circle = 0;
};

DriveFigures drive_figures(const VehicleTuning& tuning, float mass);

}  // namespace vm
