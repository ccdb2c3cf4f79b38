#pragma once
// PhysicsWorld: the scene's physics, on Bullet. At scene_entered it builds a
// Bullet world from the scene's RigidBody and BoxVolume components; every
// fixed step (1/60 s of game time) it brings that world in line with the
// scene, steps it once and writes the bodies back, then hands the trigger
// volumes' overlaps to the ContactTracker, which begins a contact once per
// entry; it drops the world at scene_leaving.
//
// What the scene sees:
//   - a RigidBody is moved by physics: gravity, collisions with solid
//     volumes, and for a vehicle (a VehicleController on the same object)
//     its wheels, driven by the controller's input(). Its object's position
//     and rotation and the body's velocity and angular_velocity are written
//     after each step; a place or a velocity that code sets is taken up by
//     the next step. Its shape is its solid volumes, on its object and on
//     children that have no body of their own; its centre of mass is its
//     object's origin.
//   - held still (kinematic) a body stays where the scene puts it; it still
//     touches triggers and pushes bodies. Released, it starts from rest.
//   - a frozen rotation keeps a body from turning, a vehicle from tipping.
//   - a solid volume that belongs to no body is fixed where its object is.
//   - a trigger volume pushes nothing; it overlaps whatever it touches, and
//     an overlap where at least one side belongs to a body reaches the
//     ContactTracker.
//   - what is not in play (object inactive in the hierarchy, component
//     disabled, a volume whose body is out of play) is out of the world.
// Bullet types never leave the physics folder.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/math.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/pose.h"

namespace vm {

class RigidBody;

namespace bullet {
class BulletScene;
}

class PhysicsWorld : public WorldSystem {
public:
    // The objects in the Bullet world now.
    struct Counts {
        std::size_t bodies = 0;    // rigid bodies, moved or held still
        std::size_t solids = 0;    // fixed solid volumes
        std::size_t triggers = 0;  // trigger volumes, fixed or on a body
        std::size_t vehicles = 0;  // bodies driven by their wheels
    };

    explicit PhysicsWorld(std::shared_ptr<ContactTracker> contacts);
    ~PhysicsWorld() override;

    void fixed_step(World& world, double seconds) override;
    void scene_entered(World& world, Scene& scene) override;
    void scene_leaving(World& world, Scene& scene) override;

    Counts counts() const;

    // For drawing between fixed steps, where frames and steps do not line
    // up (the window's real frame times): how far the world's game time has
    // gone past the last fixed step, in steps from 0 to 1...
    float step_fraction(const World& world) const;
    // ...and the body's pose blended between the last two steps, `fraction`
    // of the way from the one before (0) to the last (1). Nothing when the
    // body is not in the world.
    std::optional<Pose> blended_pose(const RigidBody& body, float fraction) const;

    // Where a straight line from `from` to `to` first meets something solid
    // (a trigger is not), other than `ignore`'s own shape: the fraction of
    // the way, 0 to 1. Nothing when the way is clear. For cameras that keep
    // out of walls.
    std::optional<float> first_solid_along(const Vec3& from, const Vec3& to,
                                           const RigidBody* ignore = nullptr) const;

private:
    std::shared_ptr<ContactTracker> contacts_;
    std::unique_ptr<bullet::BulletScene> scene_;
    std::vector<ContactTracker::Overlap> overlaps_;  // reused every step
};

}  // namespace vm
