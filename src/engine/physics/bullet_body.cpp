/*
 * Keeps one Bullet rigid body matched to a scene component, in both directions. sync() runs first:
 * it compares the parts found for this step, the mass and the kinematic counter with what was last
 * built, redoes only what differs, then pushes scene changes in. drive() and write_back() follow,
 * on either side of the world's step. The written_ fields tie the two directions together: a scene
 * value that differs from them was set by other code and goes to Bullet.
 */
#include "engine/physics/bullet_body.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_vehicle.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::bullet {

namespace {

constexpr const char* kLogTag = "Physics";

// Order counts and boxes compare exactly, so a child volume that shifts within the body's frame
// causes a rebuild, while moving the whole body need not.
bool same_parts(const std::vector<BulletBody::Part>& a, const std::vector<BulletBody::Part>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const BulletBody::Part& x, const BulletBody::Part& y) {
                          return x.volume.same_as(y.volume) && x.box == y.box;
                      });
}

VehicleController* controller_of(const RigidBody& body) {
    auto* c = body.object().try_get<VehicleController>();
    return c && c->enabled() ? c : nullptr;
}

// A positive, finite mass; a body without one gets 1 kg and a warning.
float usable_mass(const RigidBody& body, bool& warned) {
    // NaN must not get through: it compares unequal to built_mass_ even after a build, so sync()
    // would rebuild the body on every step.
    if (std::isfinite(body.mass) && body.mass > 0) return body.mass;
    if (!warned)
        Log::warning(kLogTag, body.object().path() + ": a rigid body's mass must be above 0 kg, " +
                                  "found " + std::to_string(body.mass) + "; it moves as 1 kg");
    warned = true;
    return 1;
}

}  // namespace

BulletBody::BulletBody(btDiscreteDynamicsWorld& world, RigidBody& body)
    : world_(world), body_(body.handle_as<RigidBody>()), key_(&body) {}

// The world holds a plain pointer to rigid_, so the body has to leave it before the members are
// destroyed.
BulletBody::~BulletBody() {
    take_out();
}

bool BulletBody::live() const {
    RigidBody* b = body_.get();
    return b && b->active_and_enabled();
}

// Looks in built_, not parts_: parts_ is cleared and refilled each step, while built_ matches the
// compound's child indices.
BoxVolume* BulletBody::part_volume(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= built_.size()) return nullptr;
    return built_[static_cast<std::size_t>(index)].volume.get();
}

btTransform BulletBody::scene_pose() const {
    const Transform& t = body_->object().transform();
    return to_bt(t.position(), t.rotation());
}

void BulletBody::sync() {
    if (!live()) {
        take_out();
        return;
    }
    RigidBody& rb = *body_.get();
    const float mass = usable_mass(rb, mass_warned_);
    if (!rigid_ || !same_parts(parts_, built_) || mass != built_mass_) {
        take_out();
        build(mass);
    } else if (rb.kinematic_changes() != kinematic_changes_) {
        // Bullet sorts bodies into moving and static ones when they are added, and a mass of 0
        // marks a body static, so a mode change needs removal and a fresh add.
        take_out();
        apply_mode();
    }
    if (!in_world_) put_in();

    VehicleController* controller = controller_of(rb);
    const bool frozen = rb.freeze_rotation();
    // A frozen vehicle still turns where its wheels steer it; it only keeps upright.
    rigid_->setAngularFactor(frozen ? btVector3(0, controller ? 1.0f : 0.0f, 0)
                                    : btVector3(1, 1, 1));
    // Runs after the mass is set and the body is added: setGravity turns the acceleration into a
    // force using the current mass, and adding a body without the disable flag gives it the
    // world's gravity again.
    if (rb.use_gravity) {
        rigid_->setFlags(rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid_->setGravity(world_.getGravity());
    } else {
        rigid_->setFlags(rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid_->setGravity(btVector3(0, 0, 0));
    }
    follow_scene_moves();

    const bool wants_vehicle = controller && !kinematic_;
    if (wants_vehicle && !vehicle_)
        vehicle_ = std::make_unique<BulletVehicle>(world_, *rigid_, controller->tuning);
    else if (!wants_vehicle)
        vehicle_.reset();
}

void BulletBody::build(float mass) {
    boxes_.clear();
    shape_ = std::make_unique<btCompoundShape>(false, static_cast<int>(parts_.size()));
    for (const Part& part : parts_) {
        // The compound does not own its children; boxes_ keeps them alive as long as shape_ uses
        // them.
        boxes_.push_back(make_box_shape(part.box.half));
        shape_->addChildShape(to_bt(part.box), boxes_.back().get());
    }
    built_ = parts_;
    built_mass_ = mass;
    // With no parts there is no extent to derive an inertia from. A cube of side 1 has mass / 6
    // about each axis, so 12 kg gives 2 kg m^2.
    if (parts_.empty())
        inertia_ = btVector3(1, 1, 1) * (mass / 6);  // a 1 m cube's
    else
        shape_->calculateLocalInertia(mass, inertia_);
    motion_ = std::make_unique<btDefaultMotionState>(scene_pose());
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion_.get(), shape_.get(), inertia_);
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserIndex(group::kIsBody);
    rigid_->setUserPointer(this);
    apply_mode();
}

void BulletBody::apply_mode() {
    RigidBody& rb = *body_.get();
    kinematic_ = rb.kinematic();
    kinematic_changes_ = rb.kinematic_changes();
    const int flags = rigid_->getCollisionFlags();
    if (kinematic_) {
        rigid_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass means zero inverse mass, so contacts cannot push the body. built_mass_ and
        // inertia_ stay untouched for its release.
        rigid_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        rigid_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid_->setMassProps(built_mass_, inertia_);
    }
    // setMassProps changes only the local inertia; this brings the world-space tensor in line with
    // it.
    rigid_->updateInertiaTensor();
    // Released, a body would keep the velocity Bullet derived from its
    // kinematic motion: it starts from rest instead.
    rigid_->setLinearVelocity(btVector3(0, 0, 0));
    rigid_->setAngularVelocity(btVector3(0, 0, 0));
    rigid_->clearForces();
    // Clearing the record as well lets a rebuild keep its motion: if the component still says 5
    // m/s, follow_scene_moves() sees 5 against 0 and sets it again in the same sync().
    written_velocity_ = written_angular_ = Vec3(0, 0, 0);
}

void BulletBody::put_in() {
    const btTransform pose = scene_pose();
    rigid_->setWorldTransform(pose);
    rigid_->setInterpolationWorldTransform(pose);
    motion_->setWorldTransform(pose);
    // The group is fixed once a body is in the world: a held-still body is
    // still a body, which triggers and solid volumes meet.
    world_.addRigidBody(rigid_.get(), group::kBody, group::kBodyMask);
    // Setting a velocity does not wake a sleeping Bullet body, so one allowed to sleep could
    // ignore what the scene asks of it.
    rigid_->forceActivationState(DISABLE_DEACTIVATION);
    in_world_ = true;
    const Transform& t = body_->object().transform();
    written_position_ = t.position();
    written_rotation_ = t.rotation();
    // Equal poses stop blended() from sweeping the body in from where it stood before.
    previous_ = current_ = {written_position_, written_rotation_};
}

void BulletBody::follow_scene_moves() {
    RigidBody& rb = *body_.get();
    const Transform& t = rb.object().transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (kinematic_) {
        // Bullet reads a kinematic body's place from its motion state.
        motion_->setWorldTransform(to_bt(position, rotation));
        // write_back() skips kinematic bodies, so their pose history advances here.
        previous_ = current_;
        current_ = {position, rotation};
        return;
    }
    if (position != written_position_ || rotation != written_rotation_) {
        const btTransform pose = to_bt(position, rotation);
        rigid_->setWorldTransform(pose);
        rigid_->setInterpolationWorldTransform(pose);
        motion_->setWorldTransform(pose);
        if (vehicle_) vehicle_->settle();
        written_position_ = position;
        written_rotation_ = rotation;
        // A move made by code is a jump: both poses take the new place, so nothing is drawn in
        // between.
        previous_ = current_ = {position, rotation};
    }
    // Written only on a change: repeating the reported velocity each step would wipe out impulses
    // Bullet already holds for the next one.
    if (rb.velocity != written_velocity_) {
        rigid_->setLinearVelocity(to_bt(rb.velocity));
        written_velocity_ = rb.velocity;
    }
    if (rb.angular_velocity != written_angular_) {
        rigid_->setAngularVelocity(to_bt(rb.angular_velocity));
        written_angular_ = rb.angular_velocity;
    }
}

void BulletBody::drive(float seconds) {
    // take_out() drops the vehicle, so a body out of play returns here before body_ is
    // dereferenced.
    if (!vehicle_) return;
    if (VehicleController* c = controller_of(*body_.get())) {
        vehicle_->drive(c->input(), seconds);
        c->set_wheel_steer_degrees(glm::degrees(vehicle_->steer()));
    }
}

void BulletBody::write_back() {
    RigidBody* rb = body_.get();
    if (!rb || !in_world_ || kinematic_) return;
    const btTransform& pose = rigid_->getWorldTransform();
    Transform& t = rb->object().transform();
    t.set_position(to_vm(pose.getOrigin()));
    t.set_rotation(to_vm(pose.getRotation()));
    // Read back from the transform rather than from Bullet, so that any rounding in the setters is
    // not mistaken for a move by code.
    written_position_ = t.position();
    written_rotation_ = t.rotation();
    // The velocities the step moved the body by. Bullet's current ones
    // already hold the impulses that the vehicle's suspension gives for the
    // next step: a bus at rest would read 0.16 m/s upward.
    rb->velocity = written_velocity_ = to_vm(rigid_->getInterpolationLinearVelocity());
    rb->angular_velocity = written_angular_ = to_vm(rigid_->getInterpolationAngularVelocity());
    previous_ = current_;
    current_ = {written_position_, written_rotation_};
}

// The vehicle goes first because it was built on rigid_ and the world. rigid_ itself is kept, so a
// body coming back into play unchanged needs no rebuild; a second call does nothing more.
void BulletBody::take_out() {
    vehicle_.reset();
    if (!in_world_) return;
    world_.removeRigidBody(rigid_.get());
    in_world_ = false;
}

Pose BulletBody::blended(float fraction) const {
    // Clamped, so it never extrapolates: from x = 2 to x = 4, a fraction of 0.25 gives 2.5 and 1.5
    // gives 4.
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    return {previous_.position + (current_.position - previous_.position) * f,
            nlerp(previous_.rotation, current_.rotation, f)};
}

}  // namespace vm::bullet
