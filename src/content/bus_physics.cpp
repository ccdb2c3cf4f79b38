/*
 * Fits a bus's scene object with what the physics needs: a body that carries the mass, a
 * controller that drives it and a box volume, all read from one table entry.
 */
#include "content/bus_physics.h"

#include "content/bus_tuning.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::content {

BusHull bus_hull(const BusData& bus) {
    // A 3.1 m bus gives a box 2.75 m tall centred at 1.725 m, so its top meets the entry's height.
    const float tall = bus.body.height - kBusGroundClearance;
    return {{0, kBusGroundClearance + tall / 2, 0}, {bus.body.width, tall, bus.body.length}};
}

VehicleController& add_bus_physics(SceneObject& bus, const BusData& data) {
    auto& body = bus.add<RigidBody>();
    body.mass = data.handling.mass;
    body.set_freeze_rotation(true);
    auto& vehicle = bus.add<VehicleController>();
    vehicle.tuning = vehicle_tuning(data);
    vehicle.engine_sound_tuning = engine_sound(data);
    vehicle.rev_speed = engine_rev_speed(data);
    const BusHull hull = bus_hull(data);
    auto& box = bus.add<BoxVolume>();
    box.center = hull.centre;
    box.size = hull.size;
    return vehicle;
}

}  // namespace vm::content
