#include "engine/physics/bullet_scene.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_vehicle.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_blind_raycaster.h"
#include "engine/physics/volume.h"

namespace vm::bullet {

namespace {

constexpr float kGravity = 9.81f;  // m/s^2

// Bullet makes its pools of contact manifolds and collision algorithms up
// front, 4096 of each by default (about 4 MB a world, every byte touched).
// A level has a few hundred pairs near each other at the most, and past its
// pool Bullet allocates more one by one.
btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

BulletScene::BulletScene()
    : config_(pool_sizes()),
      dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -kGravity, 0));
    world_.getPairCache()->setInternalGhostPairCallback(&ghost_pairs_);
    // Fixed volumes are re-bounded when they move (BulletVolume::place), so
    // the step only bounds what physics moves.
    world_.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    volumes_.clear();
    bodies_.clear();
}

void BulletScene::rescan(World& world) {
    seen_structure_ = world.structure_version();
    std::vector<RigidBody*> rigid_bodies;
    std::vector<BoxVolume*> boxes;
    world.for_each_object([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (c->destroyed()) continue;
            if (auto* body = dynamic_cast<RigidBody*>(c.get()))
                rigid_bodies.push_back(body);
            else if (auto* box = dynamic_cast<BoxVolume*>(c.get()))
                boxes.push_back(box);
        }
    });

    // Slots whose component lives on are kept, with their Bullet objects.
    std::unordered_map<const RigidBody*, std::size_t> old_body;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->body() == bodies_[i]->key()) old_body.emplace(bodies_[i]->key(), i);
    std::unordered_map<const BoxVolume*, std::size_t> old_volume;
    for (std::size_t i = 0; i < volumes_.size(); ++i)
        if (volumes_[i]->volume() == volumes_[i]->key()) old_volume.emplace(volumes_[i]->key(), i);

    std::vector<std::unique_ptr<BulletBody>> bodies;
    body_of_.clear();
    for (RigidBody* body : rigid_bodies) {
        auto it = old_body.find(body);
        auto slot = it != old_body.end() ? std::move(bodies_[it->second])
                                         : std::make_unique<BulletBody>(world_, *body);
        body_of_[body] = slot.get();
        bodies.push_back(std::move(slot));
    }
    std::vector<std::unique_ptr<BulletVolume>> volumes;
    for (BoxVolume* box : boxes) {
        auto* holder = ContactTracker::body_object(*box).try_get<RigidBody>();
        BulletBody* owner = holder ? body_of_[holder] : nullptr;
        auto it = old_volume.find(box);
        auto slot = it != old_volume.end() ? std::move(volumes_[it->second])
                                           : std::make_unique<BulletVolume>(world_, *box, owner);
        slot->set_owner(owner);
        slot->set_order(volumes.size());
        volumes.push_back(std::move(slot));
    }
    // The rest leave the Bullet world in their old order, volumes first (they
    // may be a body's): Bullet's object lists, and so the solver's order,
    // depend on the order of removals.
    for (auto& v : volumes_)
        v.reset();
    for (auto& b : bodies_)
        b.reset();
    live_.clear();
    volumes_ = std::move(volumes);
    bodies_ = std::move(bodies);
}

void BulletScene::sync(World& world) {
    bool everything = false;
    if (world.structure_version() != seen_structure_) {
        rescan(world);
        everything = true;
    }
    if (world.activation_version() != seen_activation_) {
        seen_activation_ = world.activation_version();
        everything = true;
    }
    // Volumes first: a body's shape is made of the solid parts found here.
    for (auto& b : bodies_)
        b->parts().clear();
    if (everything) {
        // What is in play may have changed anywhere: every volume looks
        // again. Otherwise only those in play can have changed (turned
        // trigger or solid, moved, resized): the fifty authored levels of
        // which one is shown cost nothing.
        live_.clear();
        for (auto& v : volumes_) {
            v->classify();
            if (v->role() != BulletVolume::Role::Out) live_.push_back(v.get());
        }
    } else {
        for (BulletVolume* v : live_)
            v->classify();
    }
    for (auto& b : bodies_)
        b->sync();
    if (everything) {
        for (auto& v : volumes_)
            v->sync();
    } else {
        for (BulletVolume* v : live_)
            v->sync();
    }
}

void BulletScene::step(World& world, float seconds, std::vector<Overlap>& overlaps) {
    overlaps.clear();
    sync(world);
    for (auto& b : bodies_)
        b->drive(seconds);
    // One step of exactly `seconds`: with no sub-steps Bullet keeps no time
    // of its own, so nothing carries over from one call to the next.
    world_.stepSimulation(seconds, 0);
    for (auto& b : bodies_)
        b->write_back();
    follow_bodies();
    find_overlaps(overlaps);
}

void BulletScene::follow_bodies() {
    for (auto& b : bodies_)
        if (b->in_world() && !b->kinematic()) world_.updateSingleAabb(b->rigid());
    for (BulletVolume* v : live_)
        v->follow();
    // The triggers' candidate lists for where everything stands now.
    world_.computeOverlappingPairs();
}

PhysicsWorld::Counts BulletScene::counts() const {
    PhysicsWorld::Counts n;
    for (const auto& b : bodies_) {
        n.bodies += b->in_world() ? 1 : 0;
        n.vehicles += b->vehicle() ? 1 : 0;
    }
    for (const auto& v : volumes_) {
        if (!v->object()) continue;
        if (v->role() == BulletVolume::Role::Trigger)
            ++n.triggers;
        else
            ++n.solids;
    }
    return n;
}

std::optional<Pose> BulletScene::blended_pose(const RigidBody& body, float fraction) const {
    auto it = body_of_.find(&body);
    if (it == body_of_.end() || !it->second->in_world()) return std::nullopt;
    return it->second->blended(fraction);
}

std::optional<float> BulletScene::first_solid_along(const Vec3& from, const Vec3& to,
                                                    const RigidBody* ignore) const {
    const btCollisionObject* own = nullptr;
    if (ignore)
        if (auto it = body_of_.find(ignore); it != body_of_.end() && it->second->in_world())
            own = it->second->rigid();
    return bullet::first_solid_along(world_, to_bt(from), to_bt(to), own);
}

}  // namespace vm::bullet
