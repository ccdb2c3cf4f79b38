/*
 * Keeps one volume's collision object in step with the scene while doing as little work as
 * possible. classify() must come first: it settles the role and refreshes the box only when
 * something it depends on changed. sync() then compares that box and role with what was last built
 * and placed, and rebuilds, moves or removes the object to match. After the step follow() repeats
 * just the placing for triggers carried by a body. A part never gets an object here; its box goes
 * to its owner instead.
 */
#include "engine/physics/bullet_volume.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_body.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"

namespace vm::bullet {

namespace {

// The matrix from `o`'s space to the frame of `body` (its world place and
// turn, without its scale), built from local values alone so that it stays
// exactly the same, to the last bit, while only the body moves or turns.
Mat4 placement_in(const SceneObject& o, const SceneObject& body) {
    Mat4 m(1.0f);
    const SceneObject* p = &o;
    // Stops short of the body, whose place and turn must stay out of the result. For a volume on
    // the body's own object the loop does nothing and only the scale below is left.
    for (; p && p != &body; p = p->parent())
        m = p->transform().local_matrix() * m;
    // The body's own scale and its parents', taken along its own axes.
    Vec3 scale(1.0f);
    for (p = &body; p; p = p->parent())
        scale *= p->transform().local_scale();
    // Applied last, so it stretches offsets too: with a body scale of 2 under a parent scale of 3,
    // a child 1 m along x lands at 6.
    return glm::scale(Mat4(1.0f), scale) * m;
}

}  // namespace

BulletVolume::BulletVolume(btCollisionWorld& world, BoxVolume& volume, BulletBody* owner)
    : world_(world), volume_(volume.handle_as<BoxVolume>()), key_(&volume), owner_(owner) {}

// The world holds a plain pointer to the object, so it must let go before the members are freed.
// The world has to outlive this volume.
BulletVolume::~BulletVolume() {
    take_out();
}

void BulletVolume::classify() {
    BoxVolume* v = volume_.get();
    if (!v || !v->active_and_enabled() || (owner_ && !owner_->live())) {
        role_ = Role::Out;
        return;
    }
    const Role was = role_;
    if (v->is_trigger)
        role_ = Role::Trigger;
    else
        role_ = owner_ ? Role::Part : Role::Solid;
    // moved() stands first because it also records what it saw; it has to run even when the role
    // changed. A role change alone forces a new box, since a part's box is in another frame.
    if (moved(*v) || role_ != was) {
        if (role_ == Role::Part)
            box_ = OrientedBox::of(*v, placement_in(v->object(), owner_->body()->object()));
        else
            box_ = OrientedBox::of(*v);
    }
    if (role_ == Role::Part) owner_->parts().push_back({volume_, box_});
}

// Compares and remembers in one pass, so a second call without a change in between returns false.
bool BulletVolume::moved(const BoxVolume& v) {
    bool moved = v.center != seen_center_ || v.size != seen_size_;
    seen_center_ = v.center;
    seen_size_ = v.size;
    std::size_t n = 0;
    for (const SceneObject* o = &v.object(); o; o = o->parent(), ++n) {
        const Transform& t = o->transform();
        const Local here{t.local_position(), t.local_rotation(), t.local_scale()};
        // The chain is longer than last time, or this is the first look, when it is still empty.
        if (n == seen_chain_.size()) {
            seen_chain_.push_back(here);
            moved = true;
        } else if (!(seen_chain_[n] == here)) {
            seen_chain_[n] = here;
            moved = true;
        }
    }
    // The chain got shorter: with three entries kept and two objects now, the stale third is
    // dropped.
    if (n != seen_chain_.size()) {
        seen_chain_.resize(n);
        moved = true;
    }
    return moved;
}

void BulletVolume::sync() {
    if (role_ == Role::Out || role_ == Role::Part) {
        take_out();
        return;
    }
    const bool ghost = role_ == Role::Trigger;
    const bool attached = owner_ != nullptr;
    // Size is fixed in the shape, ghost or solid in the object's class, and the groups when it is
    // added, so a change in any of them needs a new object.
    if (!object_ || ghost != ghost_ || attached != attached_ || box_.half != built_half_) {
        // Must come before build(), which frees the object the world may still point to.
        take_out();
        ghost_ = ghost;
        attached_ = attached;
        build();
    }
    if (!in_world_)
        put_in();
    else if (box_ != placed_)
        place();
}

void BulletVolume::follow() {
    if (!in_world_ || !attached_) return;
    BoxVolume* v = volume_.get();
    if (!v) return;
    // World space again: the body has moved since classify() worked out the box.
    box_ = OrientedBox::of(*v);
    if (box_ != placed_) place();
}

void BulletVolume::build() {
    shape_ = make_box_shape(box_.half);
    built_half_ = box_.half;
    // A ghost object keeps the list of what overlaps it, which a plain collision object does not.
    if (ghost_) {
        object_ = std::make_unique<btGhostObject>();
        object_->setCollisionFlags(object_->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        object_ = std::make_unique<btCollisionObject>();
    }
    object_->setCollisionShape(shape_.get());
    object_->setUserIndex(group::kIsVolume);
    object_->setUserPointer(this);
}

void BulletVolume::put_in() {
    object_->setWorldTransform(to_bt(box_));
    placed_ = box_;
    int group = group::kFixed, mask = group::kFixedMask;
    // A trigger on a body can also meet fixed volumes, because it moves; a fixed one looks only
    // for bodies and their triggers.
    if (ghost_) {
        group = attached_ ? group::kBodyTrigger : group::kTrigger;
        mask = attached_ ? group::kBodyTriggerMask : group::kTriggerMask;
    }
    world_.addCollisionObject(object_.get(), group, mask);
    // Its bounds are brought up to date by place() alone, not by every step.
    object_->forceActivationState(ISLAND_SLEEPING);
    in_world_ = true;
}

void BulletVolume::place() {
    object_->setWorldTransform(to_bt(box_));
    // Without this the broadphase would go on pairing the object by its old bounds.
    world_.updateSingleAabb(object_.get());
    placed_ = box_;
}

// Does nothing when already out. The object and its shape are kept, so a volume that returns
// unchanged is put in again without a rebuild.
void BulletVolume::take_out() {
    if (!in_world_) return;
    world_.removeCollisionObject(object_.get());
    in_world_ = false;
}

}  // namespace vm::bullet
