/*
 * Gathers the driver's wishes into one DriveInput and turns the drawn parts to match the motion.
 * read_input stores its result for input() to hand out, so it has to run before input() is read
 * for a step. The drawn wheels' roll adds up over calls to pose_drawn_parts, while the steering
 * parts show the last angle given to set_wheel_steer_degrees.
 */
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

void set_turn(const ObjRef& ref, const Vec3& euler_degrees) {
    if (SceneObject* o = ref.get()) o->transform().set_local_euler_angles(euler_degrees);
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
        // Passed on as given, without the clamping done below; DriveTrain::step limits the values
        // itself.
        input_ = *external_;
        return input_;
    }
    DriveInput in;
    in.throttle = held(gas_pedal) ? 1.0f : 0.0f;
    in.brake = held(brake_pedal) ? 1.0f : 0.0f;
    switch (scheme_) {
        case InputScheme::Default:
        case InputScheme::TouchButtons:
            // Both buttons held cancel out to 0.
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
    // Steer sources add up, so opposite ones cancel, whereas for each pedal the stronger source
    // wins. The sum can leave the range, so the clamp comes after it, with a check first because
    // clamp would let a NaN through.
    in.steer += input.steer_axis();
    in.steer = std::clamp(std::isfinite(in.steer) ? in.steer : 0.0f, -1.0f, 1.0f);
    input_ = in;
    return input_;
}

float VehicleController::engine_volume_at(float speed) const {
    // With the default volumes and rev_speed, 10 m/s is half load and gives 0.1 + 0.4 * 0.5 = 0.3.
    float load = rev_speed > 0 ? std::clamp(std::abs(speed) / rev_speed, 0.0f, 1.0f) : 0.0f;
    return idle_engine_volume + (max_engine_volume - idle_engine_volume) * load;
}

void VehicleController::pose_drawn_parts(float seconds, float speed) {
    if (!std::isfinite(speed)) speed = 0;
    // At 10 m/s a wheel of 0.5 m radius turns 20 radians a second, about 19 degrees in a sixtieth.
    // Wrapping at 360 keeps the sum small enough for a float to hold such steps on a long drive.
    if (tuning.wheel_radius > 0 && std::isfinite(seconds))
        roll_degrees_ =
            std::fmod(roll_degrees_ + glm::degrees(speed / tuning.wheel_radius) * seconds, 360.0f);
    for (const ObjRef& pivot : steer_pivots)
        set_turn(pivot, {0, wheel_steer_degrees_, 0});
    for (const ObjRef& wheel : wheels)
        set_turn(wheel, {roll_degrees_, 0, 0});
    // Seen from the driver's seat (looking along +z) a clockwise turn is a
    // negative one about z.
    set_turn(steering_column, {0, 0, -wheel_steer_degrees_ * steering_ratio});
    // The needle reads the same in reverse: 10 m/s either way is 36 km/h, or 81 degrees at the
    // default scale.
    set_turn(speed_needle, {0, 0, -std::abs(speed) * 3.6f * needle_degrees_per_kmh});
    if (SceneObject* lamp = standing_lamp.get()) {
        // The same threshold at which the drive train lets the brake pedal reverse.
        const bool standing = std::abs(speed) < tuning.standstill_speed;
        if (lamp->active_self() != standing) lamp->set_active(standing);
    }
}

}  // namespace vm
