#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/vehicle/steering_wheel.h"

namespace vm {

namespace {

// A control counts only while it is on screen and a pointer holds it.
bool held(const ObjRef& control) {
    SceneObject* o = control.get();
    if (!o || !o->active_in_hierarchy()) return false;
    if (auto* b = o->try_get<Button>(); b && b->enabled() && b->pressed()) return true;
    if (auto* p = o->try_get<PointerEvents>(); p && p->enabled() && p->held()) return true;
    return false;
}

float wheel_steer(const ObjRef& wheel) {
    SceneObject* o = wheel.get();
    if (!o || !o->active_in_hierarchy()) return 0;
    auto* w = o->try_get<SteeringWheel>();
    return w && w->enabled() ? w->steer() : 0;
}

}  // namespace

const DriveInput& VehicleController::read_input(const Input& input) {
    if (external_) {
        input_ = *external_;
        return input_;
    }
    DriveInput in;
    in.throttle = held(gas_pedal) ? 1.0f : 0.0f;
    in.brake = held(brake_pedal) ? 1.0f : 0.0f;
    switch (scheme_) {
        case InputScheme::Default:
        case InputScheme::TouchButtons:
            in.steer = (held(steer_right) ? 1.0f : 0.0f) - (held(steer_left) ? 1.0f : 0.0f);
            break;
        case InputScheme::Tilt:
            // Lowering the right edge of the device puts gravity on +x.
            in.steer = input.acceleration().x * tilt_sensitivity;
            break;
        case InputScheme::SteeringWheel:
            in.steer = wheel_steer(steering_wheel);
            break;
    }
    // The keyboard and a game controller work in every scheme.
    in.throttle = std::max(in.throttle, input.throttle_axis());
    in.brake = std::max(in.brake, input.brake_axis());
    in.steer += input.steer_axis();
    in.steer = std::clamp(std::isfinite(in.steer) ? in.steer : 0.0f, -1.0f, 1.0f);
    input_ = in;
    return input_;
}

float VehicleController::engine_volume_at(float speed) const {
    float load = rev_speed > 0 ? std::clamp(std::abs(speed) / rev_speed, 0.0f, 1.0f) : 0.0f;
    return idle_engine_volume + (max_engine_volume - idle_engine_volume) * load;
}

}  // namespace vm
