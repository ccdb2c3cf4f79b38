#pragma once
// A bus entry's handling as the vehicle package takes it: the tuning of its
// wheels, engine, brakes, steering and suspension. Its mass is the rigid
// body's (BusHandling::mass).

#include "content/bus_table.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace vm::content {

VehicleTuning vehicle_tuning(const BusData& bus);

}  // namespace vm::content
