#include "engine/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/active_objects.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm {

SceneObject* ChaseCamera::find_target(World& world) const {
    if (SceneObject* t = target.get()) return t->active_in_hierarchy() ? t : nullptr;
    // The search walks the scene; its answer stands until objects or
    // components come or go, or something is activated or enabled.
    const FoundFor now{world.structure_version(), world.activation_version()};
    if (found_for_ == now) return found_.get();
    SceneObject* found = nullptr;
    for_each_active_object(world, [&](SceneObject& o) {
        if (found) return;
        if (auto* c = o.try_get<VehicleController>(); c && c->enabled()) found = &o;
    });
    found_ = found ? found->handle() : Handle<SceneObject>();
    found_for_ = now;
    return found;
}

float ChaseCamera::fit(const SceneObject& vehicle) const {
    const auto* hull = vehicle.try_get<BoxVolume>();
    if (!hull || hull->is_trigger || fit_length <= 0 || fit_height <= 0) return 1;
    // Half of the way to the size's own scale: a bus twice as tall is not
    // followed from twice as far.
    const float size = std::max(hull->size.z / fit_length, hull->size.y / fit_height);
    return std::clamp(0.5f + 0.5f * size, 0.75f, 2.0f);
}

void ChaseCamera::take_orbit_drag(World& world, float seconds) {
    if (!use_orbit_in_third_person) {
        orbit_yaw_ = orbit_pitch_ = 0;
        dragging_.reset();
        mouse_was_down_ = world.input().mouse_button(0);
        return;
    }
    const Input& input = world.input();
    Vec2 delta{0, 0};
    const bool mouse_down = input.mouse_button(0);
    // A drag belongs to the camera only if it began over the scene, not on a widget.
    // The frame of the press only notes it: its delta is the jump to where
    // the pointer went down.
    if (mouse_down && !mouse_was_down_ && !dragging_ &&
        !world.ui().hit_test(input.mouse_position()))
        dragging_ = UiSystem::kMousePointer;
    else if (mouse_down && dragging_ == UiSystem::kMousePointer)
        delta = input.mouse_delta();
    if (!mouse_down && dragging_ == UiSystem::kMousePointer) dragging_.reset();
    mouse_was_down_ = mouse_down;
    bool touch_alive = false;
    for (const Touch& t : input.touches()) {
        if (!dragging_ && t.phase == TouchPhase::Began && !world.ui().hit_test(t.position)) {
            dragging_ = t.id;
            touch_alive = true;
            continue;
        }
        if (dragging_ == t.id) {
            touch_alive = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            delta = t.delta;
        }
    }
    if (dragging_ && *dragging_ != UiSystem::kMousePointer && !touch_alive) dragging_.reset();
    // The short way round: from -180 to 180 degrees.
    orbit_yaw_ = std::remainder(orbit_yaw_ + delta.x * orbit_degrees_per_pixel, 360.0f);
    orbit_pitch_ = std::clamp(orbit_pitch_ + delta.y * orbit_degrees_per_pixel, min_orbit_pitch,
                              max_orbit_pitch);
    if (dragging_) {
        since_drag_ = 0;
        return;
    }
    since_drag_ += seconds;
    if (since_drag_ < return_delay) return;
    const float keep = std::exp(-return_rate * seconds);
    orbit_yaw_ *= keep;
    orbit_pitch_ *= keep;
    // A tenth of a degree off is behind the vehicle.
    if (std::abs(orbit_yaw_) < 0.1f) orbit_yaw_ = 0;
    if (std::abs(orbit_pitch_) < 0.1f) orbit_pitch_ = 0;
}

void ChaseCamera::follow(World& world, std::span<const Handle<SightBlockers>> blockers,
                         double seconds) {
    const float dt = static_cast<float>(seconds);
    take_orbit_drag(world, dt);
    SceneObject* vehicle = find_target(world);
    if (!vehicle) return;
    const Transform& t = vehicle->transform();
    Vec3 forward = t.forward();
    forward.y = 0;
    float yaw = glm::length(forward) > 1e-6f ? glm::degrees(std::atan2(forward.x, forward.z)) : 0;
    Quat around = quat_from_euler({orbit_pitch_, yaw + orbit_yaw_, 0});
    const float scale = fit(*vehicle);
    const Vec3 aim = t.position() + Vec3{0, look_height * scale, 0};
    const Vec3 offset = around * Vec3{0, (height - look_height) * scale, -distance * scale};
    const float full = glm::length(offset);
    // Short of the first thing on the way out from the vehicle.
    const auto hit =
        first_in_sight(world, blockers, aim, aim + offset, vehicle->try_get<RigidBody>());
    const float reach = reach_.update(clear_metres(hit, full, wall_clearance, min_distance), dt,
                                      follow_rate * 0.5f, !placed_);
    const Vec3 place = aim + offset * (full > 0 ? reach / full : 0.0f);
    Transform& self = object().transform();
    Vec3 at = place;
    if (placed_) {
        at = self.position() + (place - self.position()) * (1.0f - std::exp(-follow_rate * dt));
        // Closing on its place must not take it through the wall either.
        const Vec3 out = at - aim;
        const float len = glm::length(out);
        if (len > reach && len > 1e-6f) at = aim + out * (reach / len);
    }
    placed_ = true;
    self.set_position(at);
    self.look_at(aim);
}

}  // namespace vm
