#pragma once
// A bus as the physics sees it, from its entry: a rigid body of the entry's
// mass that never tips, the vehicle package's controller with the entry's
// tuning, and a solid hull the size of the body. The driving scene and the
// proving ground of the bench build their buses with it.

#include "content/bus_table.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace vm {
class VehicleController;
}

namespace vm::content {

// The body's box in the bus's own space: from the ground clearance up to
// the entry's height, its length and width.
struct BusHull {
    Vec3 centre;
    Vec3 size;
};
BusHull bus_hull(const BusData& bus);

// Metres between the ground and the underside of the body.
inline constexpr float kBusGroundClearance = 0.35f;

VehicleController& add_bus_physics(SceneObject& bus, const BusData& data);

}  // namespace vm::content
