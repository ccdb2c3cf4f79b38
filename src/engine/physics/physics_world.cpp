/*
 * Passes the world's scene and step events on to a Bullet scene, which is built on entering a
 * scene and dropped on leaving it. Each fixed step collects the overlaps in a member vector and
 * then reports them to the contact tracker. While there is no Bullet scene, the queries answer
 * with zero counts or nothing.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/bullet_scene.h"

namespace vm {

PhysicsWorld::PhysicsWorld(std::shared_ptr<ContactTracker> contacts)
    : contacts_(std::move(contacts)) {}

// Defined here because unique_ptr needs the complete BulletScene to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::scene_entered(World& world, Scene&) {
    scene_ = std::make_unique<bullet::BulletScene>();
    scene_->sync(world);
}

void PhysicsWorld::scene_leaving(World&, Scene&) {
    scene_.reset();
}

void PhysicsWorld::fixed_step(World& world, double seconds) {
    // The world's first scene is entered before any system is added.
    if (!scene_) scene_ = std::make_unique<bullet::BulletScene>();
    scene_->step(world, static_cast<float>(seconds), overlaps_);
    contacts_->report_overlaps(world, overlaps_);
}

PhysicsWorld::Counts PhysicsWorld::counts() const {
    return scene_ ? scene_->counts() : Counts{};
}

float PhysicsWorld::step_fraction(const World& world) const {
    // With steps of 1/60 s, a clock 1/120 s past the last step gives 0.5.
    const double ahead = (world.clock().time() - world.physics_time()) / World::kFixedStep;
    return static_cast<float>(std::clamp(ahead, 0.0, 1.0));
}

std::optional<Pose> PhysicsWorld::blended_pose(const RigidBody& body, float fraction) const {
    return scene_ ? scene_->blended_pose(body, fraction) : std::nullopt;
}

std::optional<float> PhysicsWorld::first_solid_along(const Vec3& from, const Vec3& to,
                                                     const RigidBody* ignore) const {
    return scene_ ? scene_->first_solid_along(from, to, ignore) : std::nullopt;
}

}  // namespace vm
