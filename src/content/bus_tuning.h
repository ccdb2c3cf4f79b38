#pragma once
// A bus entry's handling as the vehicle package takes it: the tuning of its
// wheels, engine, brakes, steering and suspension. Its mass is the rigid
// body's (BusHandling::mass).

#include "content/bus_table.h"
#include "engine/vehicle/engine_sound.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace vm::content {

VehicleTuning vehicle_tuning(const BusData& bus);

// How the bus's engine sounds: a heavier bus's engine turns slower and
// sounds deeper, and a faster one shifts its gears later.
EngineSoundTuning engine_sound(const BusData& bus);
// The speed (m/s) at which its top gear reaches full revs: its top speed.
float engine_rev_speed(const BusData& bus);

}  // namespace vm::content
