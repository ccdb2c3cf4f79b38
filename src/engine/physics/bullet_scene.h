#pragma once
// The Bullet world of one scene: every RigidBody and BoxVolume of the scene
// (the persistent objects included) with its Bullet counterpart, kept in
// step with the scene. One fixed step:
//   1. scene to Bullet: the list of bodies and volumes is made again when
//      objects or components came or went, and what is in play is looked
//      up again when anything was activated, deactivated, enabled or
//      disabled; then each body and each volume in play follows what
//      changed (trigger or solid, held still or not, size, place and
//      velocity set by code);
//   2. the vehicles set their wheels from their drive input;
//   3. Bullet steps once by the fixed step (no sub-steps, no clock of its
//      own, so the same inputs give the same motion on every run);
//   4. Bullet to scene: bodies moved by physics write their place and
//      velocities; the triggers of moving bodies follow them;
//   5. the trigger volumes' overlaps: each trigger's broadphase candidates,
//      confirmed by an exact contact test, where at least one side belongs
//      to a body and the two sides do not belong to the same body.
// Everything is walked in scene order.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_body.h"
#include "engine/physics/bullet_volume.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pose.h"

namespace vm {
class RigidBody;
class Volume;
class World;
}  // namespace vm

namespace vm::bullet {

class BulletScene {
public:
    using Overlap = std::pair<Volume*, Volume*>;

    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Step 1 alone: what scene_entered does before any step.
    void sync(World& world);
    // One fixed step of `seconds`; `overlaps` gets this step's overlapping pairs.
    void step(World& world, float seconds, std::vector<Overlap>& overlaps);

    // What is in the Bullet world now.
    PhysicsWorld::Counts counts() const;
    std::optional<Pose> blended_pose(const RigidBody& body, float fraction) const;
    std::optional<float> first_solid_along(const Vec3& from, const Vec3& to,
                                           const RigidBody* ignore) const;

private:
    void rescan(World& world);
    void follow_bodies();
    void find_overlaps(std::vector<Overlap>& overlaps);
    // Whether the two touch; for a body, `parts` gets the compound children that do.
    bool touching(const btCollisionObject& trigger, const btCollisionObject& other,
                  std::vector<int>* parts);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Before the world: the world's pair cache calls it until the world is gone.
    btGhostPairCallback ghost_pairs_;
    btDiscreteDynamicsWorld world_;

    // In scene order.
    std::vector<std::unique_ptr<BulletBody>> bodies_;
    std::vector<std::unique_ptr<BulletVolume>> volumes_;
    std::unordered_map<const RigidBody*, BulletBody*> body_of_;
    // The volumes in play at the last look, in scene order.
    std::vector<BulletVolume*> live_;
    std::uint64_t seen_structure_ = ~std::uint64_t{0};
    std::uint64_t seen_activation_ = ~std::uint64_t{0};
    std::vector<int> parts_;  // reused by find_overlaps
};

}  // namespace vm::bullet
