#pragma once
// KinematicDriveStandIn: the physics world until the Bullet world replaces
// it. Deliberately simple, and nothing outside this file relies on how it
// works: each fixed step it
//   - moves every live vehicle (a VehicleController with a RigidBody on the
//     same object) that is not held still, by a flat-ground bicycle model
//     driven by the controller's input(): speed along the heading, yaw from
//     the steer; no gravity, no collision response (solid volumes do not
//     stop anything yet);
//   - writes the body's velocity and angular velocity, as a real physics
//     world would;
//   - finds which box volumes overlap (a volume that belongs to a rigid body
//     against every other live volume, where at least one of the two is a
//     trigger) and hands them to the ContactTracker, which begins a contact
//     once per entry.
// A held-still (kinematic) body keeps its place but still touches triggers.

#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/oriented_box.h"

namespace vm {

class BoxVolume;
class RigidBody;
class VehicleController;

class KinematicDriveStandIn : public WorldSystem {
public:
    struct Tuning {
        float max_speed = 22;             // m/s forward (about 80 km/h)
        float max_reverse_speed = 5;      // m/s
        float acceleration = 3;           // m/s^2 at full throttle
        float brake_deceleration = 8;     // m/s^2 at full brake
        float reverse_acceleration = 2;   // m/s^2 when the brake is held at a standstill
        float coast_deceleration = 0.8f;  // m/s^2 with no pedal
        float wheelbase = 6;              // metres
        float max_steer_degrees = 35;     // front-wheel angle at full lock
        // Below this speed (m/s) the brake reverses instead of braking.
        float standstill = 0.3f;
    };

    explicit KinematicDriveStandIn(std::shared_ptr<ContactTracker> contacts);
    KinematicDriveStandIn(std::shared_ptr<ContactTracker> contacts, Tuning tuning);

    void fixed_step(World& world, double seconds) override;

    const Tuning& tuning() const { return tuning_; }

    // One vehicle's step, on its own: what fixed_step does for each.
    void drive(VehicleController& controller, RigidBody& body, float seconds) const;

private:
    struct LiveVolume {
        BoxVolume* volume;
        SceneObject* body;  // the rigid body's object, nullptr for a fixed volume
        OrientedBox box;
        float radius;  // of the bounding sphere, metres
    };
    void find_overlaps(World& world);

    std::shared_ptr<ContactTracker> contacts_;
    Tuning tuning_;
    std::vector<LiveVolume> volumes_;  // reused every step
    std::vector<ContactTracker::Overlap> overlaps_;
};

}  // namespace vm
