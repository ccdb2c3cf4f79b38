#include "engine/vehicle/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace vm {

namespace {

// Degrees clockwise from straight up, on a screen whose y grows downwards.
float screen_angle(Vec2 centre, Vec2 p) {
    return glm::degrees(std::atan2(p.x - centre.x, centre.y - p.y));
}

float wrap_180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

std::optional<Vec2> pointer_position(const Input& input, int id) {
    if (id == UiSystem::kMousePointer) return input.mouse_position();
    for (const Touch& t : input.touches())
        if (t.id == id) return t.position;
    return std::nullopt;
}

}  // namespace

float SteeringWheel::steer() const {
    return max_angle > 0 ? std::clamp(angle_ / max_angle, -1.0f, 1.0f) : 0.0f;
}

void SteeringWheel::follow_pointer(World& world, double seconds) {
    follow(world, seconds);
    // The wheel's picture turns with it.
    if (auto* image = object().try_get<Image>()) image->rotation = angle_;
}

void SteeringWheel::follow(World& world, double seconds) {
    auto* area = object().try_get<PointerEvents>();
    auto rect = world.ui().screen_rect(object());
    std::optional<Vec2> at;
    if (area && area->enabled() && area->held() && rect && active_and_enabled())
        at = pointer_position(world.input(), area->held_by());
    if (!at) {
        grabbed_ = false;
        float back = return_speed * static_cast<float>(seconds);
        angle_ = std::abs(angle_) <= back ? 0.0f : angle_ - std::copysign(back, angle_);
        return;
    }
    float now = screen_angle(rect->center(), *at);
    // The first frame of a grab only notes where the finger is, so that
    // grabbing the rim does not jerk the wheel.
    if (grabbed_)
        angle_ = std::clamp(angle_ + wrap_180(now - last_pointer_angle_), -max_angle, max_angle);
    grabbed_ = true;
    last_pointer_angle_ = now;
}

}  // namespace vm
