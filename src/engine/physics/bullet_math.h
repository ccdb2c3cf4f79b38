#pragma once
// Conversions between the engine's maths and Bullet's. Both are plain
// vectors and rotations, so nothing changes but the type. Only the physics
// layer's own sources include this.

#include <algorithm>
#include <memory>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btTransform.h>

#include "engine/math/math.h"
#include "engine/physics/oriented_box.h"

namespace vm::bullet {

inline btVector3 to_bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 to_vm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat to_vm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform to_bt(const Vec3& position, const Quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

// The box's place and turn as a Bullet transform (its size is the shape's).
// A box under a non-uniformly scaled, turned parent can come out slightly
// skewed: its axes are made square again, the first one kept.
inline btTransform to_bt(const OrientedBox& box) {
    btVector3 x = to_bt(box.axis[0]);
    btVector3 y = to_bt(box.axis[1]);
    y = (y - x * x.dot(y)).normalized();
    btVector3 z = x.cross(y);
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, to_bt(box.center));
}

// A box shape of `half` extents (metres). Bullet rounds a box's edges by its
// collision margin, 4 cm by default; a small box gets a margin in proportion
// so that it keeps its corners.
inline std::unique_ptr<btBoxShape> make_box_shape(const Vec3& half) {
    constexpr float kMargin = 0.04f;
    constexpr float kSmallestHalf = 0.001f;
    const Vec3 h = glm::max(half, Vec3(kSmallestHalf));
    auto box = std::make_unique<btBoxShape>(to_bt(h));
    box->setMargin(std::min(kMargin, 0.2f * std::min({h.x, h.y, h.z})));
    return box;
}

}  // namespace vm::bullet
