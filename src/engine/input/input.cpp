#include "engine/input/input.h"

namespace vm {

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouse_delta_.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return -mouse_delta_.y * kMouseAxisPerPixel;
    if (name == "Horizontal")
        return (key(Key::Right) ? 1.0f : 0.0f) - (key(Key::Left) ? 1.0f : 0.0f);
    if (name == "Vertical") return (key(Key::Up) ? 1.0f : 0.0f) - (key(Key::Down) ? 1.0f : 0.0f);
    return 0;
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
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
}

void Input::set_mouse_position(Vec2 p) {
    mouse_delta_ += p - mouse_position_;
    mouse_position_ = p;
}

void Input::set_mouse_button(int button, bool down) {
    if (button >= 0 && button < 3) buttons_[button] = down;
}

void Input::set_key(Key k, bool down) {
    int i = static_cast<int>(k);
    if (down && !keys_[i]) pressed_[i] = true;
    keys_[i] = down;
}

}  // namespace vm
