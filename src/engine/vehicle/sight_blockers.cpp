#include "engine/vehicle/sight_blockers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace vm {

namespace {

// The slab test: where the segment p + t d, t in [0, 1], enters the box of
// half extents `half` round the origin (the box's own frame).
std::optional<float> enter_box(const Vec3& p, const Vec3& d, const Vec3& half) {
    float lo = 0, hi = 1;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-9f) {
            if (std::abs(p[k]) > half[k]) return std::nullopt;
            continue;
        }
        float t0 = (-half[k] - p[k]) / d[k], t1 = (half[k] - p[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return std::nullopt;
    }
    return lo;
}

}  // namespace

std::optional<float> SightBlockers::first_along(const Vec3& from, const Vec3& to) const {
    // Into the object's space once; an affine map keeps the fractions.
    const Mat4 into = glm::inverse(object().transform().world_matrix());
    const Vec3 p = Vec3(into * Vec4(from, 1));
    const Vec3 d = Vec3(into * Vec4(to, 1)) - p;
    // The line's box: a box whose round bound misses it is passed over
    // without turning into its frame (a level holds hundreds).
    const Vec3 lo = glm::min(p, p + d), hi = glm::max(p, p + d);
    std::optional<float> first;
    for (const Box& b : boxes) {
        const float r = (std::abs(b.size.x) + std::abs(b.size.y) + std::abs(b.size.z)) * 0.5f;
        if (glm::any(glm::lessThan(b.center + r, lo)) ||
            glm::any(glm::greaterThan(b.center - r, hi)))
            continue;
        Vec3 q = p - b.center, e = d;
        if (b.yaw != 0) {
            // Into the box's heading: a turn about the up axis by -yaw.
            const float r = glm::radians(b.yaw), c = std::cos(r), s = std::sin(r);
            q = {c * q.x - s * q.z, q.y, s * q.x + c * q.z};
            e = {c * e.x - s * e.z, e.y, s * e.x + c * e.z};
        }
        const auto t = enter_box(q, e, b.size * 0.5f);
        if (t && (!first || *t < *first)) first = t;
    }
    return first;
}

std::optional<float> first_in_sight(const World& world,
                                    std::span<const Handle<SightBlockers>> blockers,
                                    const Vec3& from, const Vec3& to, const RigidBody* ignore) {
    std::optional<float> first;
    if (const auto* physics = world.find_system<PhysicsWorld>())
        first = physics->first_solid_along(from, to, ignore);
    for (const auto& h : blockers) {
        const SightBlockers* b = h.get();
        if (!b) continue;
        if (auto t = b->first_along(from, to); t && (!first || *t < *first)) first = t;
    }
    return first;
}

float SightReach::update(float clear, float seconds, float out_rate, bool snap) {
    if (snap || clear < metres_)
        metres_ = clear;
    else
        metres_ += (clear - metres_) * (1.0f - std::exp(-out_rate * seconds));
    return metres_;
}

float clear_metres(std::optional<float> hit, float full, float clearance, float nearest) {
    if (!hit) return full;
    return std::clamp(*hit * full - clearance, std::min(nearest, full), full);
}

}  // namespace vm
