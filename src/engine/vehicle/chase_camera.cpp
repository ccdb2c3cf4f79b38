#include "engine/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/active_objects.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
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

void ChaseCamera::take_orbit_drag(World& world) {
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
    orbit_yaw_ = std::fmod(orbit_yaw_ + delta.x * orbit_degrees_per_pixel, 360.0f);
    orbit_pitch_ = std::clamp(orbit_pitch_ + delta.y * orbit_degrees_per_pixel, min_orbit_pitch,
                              max_orbit_pitch);
}

void ChaseCamera::follow(World& world, double seconds) {
    take_orbit_drag(world);
    SceneObject* vehicle = find_target(world);
    if (!vehicle) return;
    const Transform& t = vehicle->transform();
    Vec3 forward = t.forward();
    forward.y = 0;
    float yaw = glm::length(forward) > 1e-6f ? glm::degrees(std::atan2(forward.x, forward.z)) : 0;
    Quat around = quat_from_euler({orbit_pitch_, yaw + orbit_yaw_, 0});
    Vec3 aim = t.position() + Vec3{0, look_height, 0};
    Vec3 place = aim + around * Vec3{0, height - look_height, -distance};
    Transform& self = object().transform();
    if (!placed_) {
        self.set_position(place);
        placed_ = true;
    } else {
        float k = 1.0f - std::exp(-follow_rate * static_cast<float>(seconds));
        self.set_position(self.position() + (place - self.position()) * k);
    }
    self.look_at(aim);
}

}  // namespace vm
