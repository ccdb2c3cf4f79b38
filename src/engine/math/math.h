#pragma once
// The engine's maths: glm types under our names, and the handful of helpers
// the behaviours need. The world is left-handed: x right, y up, z forward.
// Euler angles are in degrees and compose as yaw (y), then pitch (x), then
// roll (z): R = Ry * Rx * Rz, so a pitch is applied in the yawed frame.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A colour with float channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color from_bytes(int r, int g, int b, int a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kWorldUp{0, 1, 0};
inline constexpr Vec3 kWorldForward{0, 0, 1};
inline constexpr Vec3 kWorldRight{1, 0, 0};

Quat quat_from_euler(const Vec3& degrees);
// Euler angles of a rotation in the convention above, each in [0, 360).
Vec3 euler_from_quat(const Quat& q);
Quat angle_axis(float degrees, const Vec3& axis);
// The rotation that looks along `forward` with `up` as near to up as it can.
Quat look_rotation(const Vec3& forward, const Vec3& up = kWorldUp);

// Moves `current` towards `target` by at most `max_delta`, never past it.
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta);
// Normalised linear interpolation of rotations, t clamped to [0, 1].
Quat nlerp(const Quat& from, const Quat& to, float t);
float clamp(float value, float lo, float hi);

}  // namespace vm
