#include "engine/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace vm {

namespace {

Vec3 flat(Vec3 v) {
    v.y = 0;
    return v;
}

// The point of segment [a, b] nearest to p, on the ground plane.
Vec3 nearest_on_segment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = flat(b - a);
    float len2 = glm::dot(ab, ab);
    if (len2 < 1e-9f) return flat(a);
    float t = std::clamp(glm::dot(flat(p - a), ab) / len2, 0.0f, 1.0f);
    return flat(a) + ab * t;
}

float turn_degrees(const Vec3& d1, const Vec3& d2) {
    float l1 = glm::length(d1), l2 = glm::length(d2);
    if (l1 < 1e-6f || l2 < 1e-6f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(d1, d2) / (l1 * l2), -1.0f, 1.0f)));
}

}  // namespace

Autopilot::Autopilot(std::vector<Vec3> route) : Autopilot(std::move(route), Settings{}) {}

Autopilot::Autopilot(std::vector<Vec3> route, Settings settings)
    : route_(std::move(route)), settings_(settings), steering_(settings.vehicle) {
    for (auto& p : route_)
        p = flat(p);
}

Autopilot::Settings Autopilot::settings_for(const VehicleTuning& tuning) {
    Settings s;
    s.vehicle = tuning;
    return s;
}

Vec3 Autopilot::aim_point(const Vec3& from) const {
    Vec3 at = next_ > 0 ? nearest_on_segment(route_[next_ - 1], route_[next_], from) : from;
    float left = settings_.lookahead;
    for (std::size_t i = next_; i < route_.size(); ++i) {
        float d = glm::length(route_[i] - at);
        if (d >= left) return at + (route_[i] - at) * (left / d);
        left -= d;
        at = route_[i];
    }
    return route_.back();
}

float Autopilot::target_speed(const Vec3& from) const {
    if (finished()) return 0;
    // Each bend within sight sets the pace: slow enough to take it at no
    // more than corner_accel sideways, and to brake down to that by the
    // time it comes. A bend's radius is read from the turn at a way point
    // and the length of the stretches on either side of it.
    float target = settings_.cruise_speed;
    float ahead = glm::length(route_[next_] - from);
    for (std::size_t i = std::max<std::size_t>(next_, 1); i + 1 < route_.size(); ++i) {
        if (i > next_) ahead += glm::length(route_[i] - route_[i - 1]);
        if (ahead > settings_.preview) break;
        const Vec3 in = route_[i] - route_[i - 1], out = route_[i + 1] - route_[i];
        const float turn = glm::radians(turn_degrees(in, out));
        if (turn < 1e-3f) continue;
        const float radius = 0.5f * (glm::length(in) + glm::length(out)) / turn;
        const float corner =
            std::max(settings_.bend_speed, std::sqrt(settings_.corner_accel * radius));
        target = std::min(target, std::sqrt(corner * corner + 2 * settings_.brake_decel * ahead));
    }
    return target;
}

DriveInput Autopilot::steer(const Transform& vehicle, float speed) {
    const Vec3 pos = flat(vehicle.position());
    while (next_ < route_.size()) {
        const Vec3& p = route_[next_];
        bool near = glm::length(p - pos) < settings_.arrive_radius;
        bool passed = next_ + 1 < route_.size() && glm::dot(pos - p, route_[next_ + 1] - p) > 0;
        if (!near && !passed) break;
        ++next_;
    }
    DriveInput in;
    if (finished() || route_.empty()) {
        in.brake = std::abs(speed) > 0.1f ? 1.0f : 0.0f;
        return in;
    }

    Vec3 local = glm::inverse(vehicle.rotation()) * (aim_point(pos) - pos);
    float reach = std::sqrt(local.x * local.x + local.z * local.z);
    if (reach > 1e-3f) {
        float alpha = std::atan2(local.x, local.z);
        float wheel = std::atan(2.0f * settings_.vehicle.wheelbase * std::sin(alpha) / reach);
        // A steer of 1 turns the wheels as far as the vehicle lets them at this speed.
        float limit = steering_.steer_limit(std::abs(speed));
        in.steer = limit > 0 ? std::clamp(wheel / limit, -1.0f, 1.0f) : 0.0f;
    }

    float target = target_speed(pos);
    if (speed < target - 0.5f)
        in.throttle = std::clamp((target - speed) / 2.0f, 0.3f, 1.0f);
    else if (speed > target + 1.0f)
        in.brake = std::clamp((speed - target) / 3.0f, 0.0f, 1.0f);
    return in;
}

}  // namespace vm
