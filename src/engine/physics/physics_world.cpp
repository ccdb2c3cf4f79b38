#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_scene.h"

namespace vm {

PhysicsWorld::PhysicsWorld(std::shared_ptr<ContactTracker> contacts)
    : contacts_(std::move(contacts)) {}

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

std::optional<Pose> PhysicsWorld::blended_pose(const RigidBody& body, float fraction) const {
    return scene_ ? scene_->blended_pose(body, fraction) : std::nullopt;
}

}  // namespace vm
