#pragma once
// One BoxVolume in the Bullet world. Each step classify() reads its role from
// the scene:
//   out      not in play (object inactive, volume disabled, its body out of play);
//   solid    a fixed box that bodies collide with (the ground, a wall);
//   trigger  a ghost object that reports what it touches and pushes nothing,
//            fixed or moving with the body it belongs to;
//   part     a solid box of a rigid body: its body's compound shape holds it,
//            so it has no object of its own.
// sync() then puts its own object in the world, takes it out, rebuilds it
// (a new size, a trigger turned solid) or moves it to where the scene has it.

#include <cstddef>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/handle.h"
#include "engine/physics/oriented_box.h"
#include "engine/physics/volume.h"

namespace vm::bullet {

class BulletBody;

class BulletVolume {
public:
    enum class Role { Out, Solid, Trigger, Part };

    // `owner`: the body the volume belongs to (on its object or a parent's), or nullptr.
    BulletVolume(btCollisionWorld& world, BoxVolume& volume, BulletBody* owner);
    ~BulletVolume();
    BulletVolume(const BulletVolume&) = delete;
    BulletVolume& operator=(const BulletVolume&) = delete;

    BoxVolume* volume() const { return volume_.get(); }
    const BoxVolume* key() const { return key_; }
    BulletBody* owner() const { return owner_; }
    void set_owner(BulletBody* owner) { owner_ = owner; }
    // Its place in scene order, which decides the order contacts are found in.
    std::size_t order() const { return order_; }
    void set_order(std::size_t order) { order_ = order; }
    Role role() const { return role_; }
    // Its own object in the world, or nullptr.
    const btCollisionObject* object() const { return in_world_ ? object_.get() : nullptr; }

    // This step's role and box from the scene; a part joins its owner's parts.
    void classify();
    // Its own object to match the role, before the step.
    void sync();
    // A trigger of a body takes the body's place after the step.
    void follow();

private:
    // The local transform of one object on the way up from the volume's.
    struct Local {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool operator==(const Local&) const = default;
    };

    // Whether the volume's box or any transform from its object up to the
    // root changed since the last look: comparing them costs less than
    // working out where the box is.
    bool moved(const BoxVolume& v);
    void build();
    void put_in();
    void take_out();
    void place();

    btCollisionWorld& world_;
    Handle<BoxVolume> volume_;
    const BoxVolume* key_;
    BulletBody* owner_;
    std::size_t order_ = 0;

    Role role_ = Role::Out;
    OrientedBox box_;  // this step's: in world space, or in the owner's frame for a part
    std::vector<Local> seen_chain_;
    Vec3 seen_center_{0, 0, 0};
    Vec3 seen_size_{0, 0, 0};

    std::unique_ptr<btBoxShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    bool ghost_ = false;     // built as a trigger
    bool attached_ = false;  // built to move with a body
    bool in_world_ = false;
    Vec3 built_half_{0, 0, 0};
    OrientedBox placed_;  // where its object was last put
};

}  // namespace vm::bullet
