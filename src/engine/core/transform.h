#pragma once
// Position, rotation and scale of a scene object relative to its parent, with
// the world-space views the behaviours work in.

#include "engine/math/math.h"

namespace vm {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}

    const Vec3& local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) { local_position_ = p; }
    const Quat& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& q) { local_rotation_ = glm::normalize(q); }
    Vec3 local_euler_angles() const { return euler_from_quat(local_rotation_); }
    void set_local_euler_angles(const Vec3& degrees) { local_rotation_ = quat_from_euler(degrees); }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) { local_scale_ = s; }

    Vec3 position() const;
    void set_position(const Vec3& world);
    Quat rotation() const;
    void set_rotation(const Quat& world);
    Vec3 euler_angles() const { return euler_from_quat(rotation()); }
    void set_euler_angles(const Vec3& degrees) { set_rotation(quat_from_euler(degrees)); }

    Vec3 forward() const { return rotation() * kWorldForward; }
    Vec3 right() const { return rotation() * kWorldRight; }
    Vec3 up() const { return rotation() * kWorldUp; }

    // Turns the object so that its forward axis points at `target`.
    void look_at(const Vec3& target, const Vec3& up = kWorldUp);
    // Rotates about `axis` (object axes for Space::Self, world axes for World).
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    // Rotates by Euler angles (z, then x, then y) in the given space.
    void rotate_euler(const Vec3& degrees, Space space = Space::Self);
    // Swings position and rotation about a world-space point and axis.
    void rotate_around(const Vec3& point, const Vec3& axis, float degrees);

    Mat4 local_matrix() const;
    Mat4 world_matrix() const;
    Vec3 transform_point(const Vec3& local) const;

private:
    Quat parent_rotation() const;
    Mat4 parent_matrix() const;

    SceneObject* owner_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
};

}  // namespace vm
