/*
 * Turns pushed input events into the state that behaviours read. Held keys and buttons last until
 * changed, while movement and key presses build up during a frame and are cleared by
 * begin_frame(). Events must therefore arrive after that call and before the reads.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace vm {

namespace {
float held(bool down) {
    return down ? 1.0f : 0.0f;
}
}  // namespace

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouse_delta_.x * kMouseAxisPerPixel;
    // Pixel y grows downwards, so the sign is flipped: 10 pixels up reads as +1.
    if (name == "Mouse Y") return -mouse_delta_.y * kMouseAxisPerPixel;
    if (name == "Horizontal") return steer_axis();
    if (name == "Vertical") return throttle_axis() - brake_axis();
    return 0;
}

float Input::steer_axis() const {
    const float keys = held(key(Key::Right) || key(Key::D)) - held(key(Key::Left) || key(Key::A));
    // Opposite keys cancel out. A right key plus a stick at 0.5 makes 1.5, clamped to 1.
    return std::clamp(keys + controller_.steer, -1.0f, 1.0f);
}

float Input::throttle_axis() const {
    return std::max(held(key(Key::Up) || key(Key::W)), controller_.throttle);
}

float Input::brake_axis() const {
    return std::max(held(key(Key::Down) || key(Key::S) || key(Key::Space)), controller_.brake);
}

void Input::begin_frame() {
    mouse_delta_ = {0, 0};
    for (bool& p : pressed_)
        p = false;
    for (auto& t : touches_) {
        t.delta = {0, 0};
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
            t.phase = TouchPhase::Stationary;
    }
    // A finished touch stays readable for one frame and goes at the next begin_frame().
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
}

void Input::set_mouse_position(Vec2 p) {
    // The first position only places the pointer: it is no movement.
    if (mouse_seen_) mouse_delta_ += p - mouse_position_;
    mouse_position_ = p;
    mouse_seen_ = true;
}

void Input::set_mouse_button(int button, bool down) {
    if (button >= 0 && button < 3) buttons_[button] = down;
}

void Input::set_key(Key k, bool down) {
    int i = static_cast<int>(k);
    // Only a change from up to down counts, so repeated down events add no press. A quick release
    // leaves pressed_ set for the frame.
    if (down && !keys_[i]) pressed_[i] = true;
    keys_[i] = down;
}

void Input::release_all_keys() {
    for (bool& k : keys_)
        k = false;
}

}  // namespace vm
