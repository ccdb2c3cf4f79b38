#pragma once
// The inside of a bus's model (bus_model_inside.cpp): the saloon that a view
// from above shows, and the cabin of the dashboard view.

#include "content/bus_materials.h"
#include "content/bus_model.h"
#include "content/bus_shape.h"

namespace vm::content {

// Floor, seats, poles and the driver.
void build_interior(SceneObject& interior, const BusShape& s, const BusMaterials& m);
// Dashboard, steering wheel, speedometer, door lamp and the driver's-eye
// camera; wires the moving ones into `model`.
void build_cabin(SceneObject& cabin, const BusShape& s, const BusMaterials& m, BusModel& model);

}  // namespace vm::content
