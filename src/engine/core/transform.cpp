/*
 * Works out world-space position, rotation and matrices from the stored parent-relative values by
 * recursing up the owner's parents on each call. Nothing is cached, so a change to an ancestor
 * shows in the next read. The world-space setters go the other way: they undo the parent's part
 * and store the local remainder.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"

namespace vm {

Quat Transform::parent_rotation() const {
    SceneObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? p->transform().rotation() : Quat(1, 0, 0, 0);
}

Mat4 Transform::parent_matrix() const {
    SceneObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? p->transform().world_matrix() : Mat4(1.0f);
}

Mat4 Transform::local_matrix() const {
    // Applied to a point, this scales first, then rotates, then moves: with scale 2 and position
    // (1,0,0), the local point (1,0,0) lands at (3,0,0).
    Mat4 m = glm::translate(Mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

Mat4 Transform::world_matrix() const {
    return parent_matrix() * local_matrix();
}

Vec3 Transform::transform_point(const Vec3& local) const {
    return Vec3(world_matrix() * Vec4(local, 1.0f));
}

Vec3 Transform::position() const {
    return Vec3(parent_matrix() * Vec4(local_position_, 1.0f));
}

void Transform::set_position(const Vec3& world) {
    // Needs an invertible parent matrix, so no ancestor may have a zero scale.
    local_position_ = Vec3(glm::inverse(parent_matrix()) * Vec4(world, 1.0f));
}

Quat Transform::rotation() const {
    return glm::normalize(parent_rotation() * local_rotation_);
}

void Transform::set_rotation(const Quat& world) {
    local_rotation_ = glm::normalize(glm::inverse(parent_rotation()) * world);
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(d) < 1e-12f) return;
    set_rotation(look_rotation(d, up));
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = angle_axis(degrees, axis);
    if (space == Space::Self)
        local_rotation_ = glm::normalize(local_rotation_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::rotate_euler(const Vec3& degrees, Space space) {
    Quat q = quat_from_euler(degrees);
    if (space == Space::Self)
        local_rotation_ = glm::normalize(local_rotation_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::rotate_around(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = angle_axis(degrees, axis);
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

}  // namespace vm
