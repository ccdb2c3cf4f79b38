#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vm {

namespace {

float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod can land exactly on 360 after adding a tiny negative value.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat angle_axis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat quat_from_euler(const Vec3& d) {
    return angle_axis(d.y, kWorldUp) * angle_axis(d.x, kWorldRight) *
           angle_axis(d.z, kWorldForward);
}

Vec3 euler_from_quat(const Quat& q_in) {
    Quat q = glm::normalize(q_in);
    glm::mat3 m = glm::mat3_cast(q);
    // With R = Ry Rx Rz: m[2][1] (column z, row y) = -sin(pitch).
    float sp = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sp);
    float yaw, roll;
    if (std::abs(sp) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {wrap_degrees(glm::degrees(pitch)), wrap_degrees(glm::degrees(yaw)),
            wrap_degrees(glm::degrees(roll))};
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: any right vector will do.
        r = glm::cross(kWorldForward, f);
        if (glm::length(r) < 1e-6f) r = kWorldRight;
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: where x, y and z end up
    return glm::normalize(glm::quat_cast(m));
}

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= max_delta || dist == 0.0f) return target;
    return current + d / dist * max_delta;
}

Quat nlerp(const Quat& from, const Quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat b = to;
    // Take the short way round.
    if (glm::dot(from, to) < 0) b = -to;
    Quat r(from.w + (b.w - from.w) * t, from.x + (b.x - from.x) * t, from.y + (b.y - from.y) * t,
           from.z + (b.z - from.z) * t);
    return glm::normalize(r);
}

float clamp(float value, float lo, float hi) {
    return std::max(lo, std::min(value, hi));
}

}  // namespace vm
