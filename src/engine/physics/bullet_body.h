#pragma once
// One RigidBody in the Bullet world: a btRigidBody whose shape is a compound
// of the body's solid volumes (on its own object and on its children), and,
// when a VehicleController sits on the same object, its raycast vehicle.
//
// The Bullet body's frame is the object's: position and rotation, with the
// centre of mass at the object's origin; the object's scale goes into the
// shapes. Each step sync() follows the scene: the body in or out of play, its
// solid parts, mass, held still (kinematic) or moved by physics, frozen
// rotation and gravity, and a place or velocity that code set since the last
// step; write_back() hands place and velocity back to the scene.

#include <memory>
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include "engine/core/handle.h"
#include "engine/physics/oriented_box.h"
#include "engine/physics/pose.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"

class btBoxShape;
class btCompoundShape;

namespace vm::bullet {

class BulletVehicle;

class BulletBody {
public:
    // A solid volume of the body, as a box in the body's own frame.
    struct Part {
        Handle<BoxVolume> volume;
        OrientedBox box;
    };

    BulletBody(btDiscreteDynamicsWorld& world, RigidBody& body);
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    // The component while it lives; the key stays for telling slots apart.
    RigidBody* body() const { return body_.get(); }
    const RigidBody* key() const { return key_; }
    // In play: the component enabled and its object active in the hierarchy.
    bool live() const;
    bool in_world() const { return in_world_; }
    bool kinematic() const { return kinematic_; }
    const btRigidBody* rigid() const { return rigid_.get(); }
    btRigidBody* rigid() { return rigid_.get(); }
    const BulletVehicle* vehicle() const { return vehicle_.get(); }
    // The volume of compound child `index`, or nullptr.
    BoxVolume* part_volume(int index) const;

    // The solid parts found for this step; sync() builds the shape from them.
    std::vector<Part>& parts() { return parts_; }

    // Scene to Bullet, before the step.
    void sync();
    // Sets the vehicle's wheels for the step.
    void drive(float seconds);
    // Bullet to scene, after the step: place, rotation and velocities of a
    // body that physics moves.
    void write_back();
    // Out of the world (out of play, or the scene is going).
    void take_out();

    // The pose of the last two steps, blended: 0 the one before, 1 the last.
    Pose blended(float fraction) const;

private:
    void build(float mass);
    void put_in();
    void apply_mode();
    void follow_scene_moves();
    btTransform scene_pose() const;

    btDiscreteDynamicsWorld& world_;
    Handle<RigidBody> body_;
    const RigidBody* key_;

    std::vector<Part> parts_;  // found for this step
    std::vector<Part> built_;  // the compound's children, in order
    float built_mass_ = 0;
    btVector3 inertia_{0, 0, 0};  // kg m^2 about the body's own axes
    bool mass_warned_ = false;
    std::vector<std::unique_ptr<btBoxShape>> boxes_;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> rigid_;
    std::unique_ptr<BulletVehicle> vehicle_;
    bool in_world_ = false;
    bool kinematic_ = false;
    unsigned kinematic_changes_ = 0;

    // What this body last wrote to the scene, to tell code's moves from its own.
    Vec3 written_position_{0, 0, 0};
    Quat written_rotation_{1, 0, 0, 0};
    Vec3 written_velocity_{0, 0, 0};
    Vec3 written_angular_{0, 0, 0};
    Pose previous_, current_;
};

}  // namespace vm::bullet
