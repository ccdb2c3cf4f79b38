#pragma once
// The vehicle the physics and vehicle tests drive: a 12 t bus with the
// default tuning, its solid hull on its own object and a trigger shell of
// the same box on a child, standing on a wide flat ground.

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::test {

struct TestBus {
    static constexpr float kMass = 12000;             // kg
    static inline const Vec3 kBody{2.55f, 2.7f, 12};  // metres
    static constexpr float kLift = 0.4f;              // metres from the ground to the body

    SceneObject* object = nullptr;
    RigidBody* body = nullptr;
    VehicleController* vehicle = nullptr;
    BoxVolume* hull = nullptr;
    BoxVolume* shell = nullptr;  // the trigger, on the child "Shell"

    // m/s along the heading, negative backward.
    float speed() const;
};

// A fixed solid ground 4 km square whose top is at y = 0.
SceneObject& make_ground(Scene& scene);
// A bus standing at `at`, heading `yaw` degrees from +z towards +x.
TestBus make_bus(Scene& scene, const Vec3& at = {0, 0, 0}, float yaw = 0);

}  // namespace vm::test
