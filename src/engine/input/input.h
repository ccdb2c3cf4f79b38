#pragma once
// The player's input as the behaviours read it: pointer (mouse) position and
// movement, touches, keys held, the accelerometer. Screen positions are in
// pixels from the top-left corner, y growing downwards.

#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace vm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game binds (desktop play); the window layer maps SDL keys to them.
enum class Key { Left, Right, Up, Down, Space, Escape, Enter, C, V, Count };

class Input {
public:
    // Pixels of pointer travel that make one unit of the "Mouse X"/"Mouse Y" axes.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_delta_; }
    bool mouse_button(int button) const { return button >= 0 && button < 3 && buttons_[button]; }
    // "Mouse X" and "Mouse Y" (up is positive), "Horizontal" and "Vertical"
    // (arrow keys, -1 to 1); any other name reads 0.
    float axis(std::string_view name) const;

    // True on a touch-screen platform: the game then reads touches, not the mouse.
    bool touch_platform() const { return touch_platform_; }
    void set_touch_platform(bool on) { touch_platform_ = on; }
    const std::vector<Touch>& touches() const { return touches_; }

    bool key(Key k) const { return keys_[static_cast<int>(k)]; }
    bool key_pressed(Key k) const { return pressed_[static_cast<int>(k)]; }

    // Gravity in device axes, in g (x right, y up, z out of the screen).
    Vec3 acceleration() const { return acceleration_; }

    // Fed by the window layer, the UI system and the scenario runner.
    void begin_frame();
    void set_mouse_position(Vec2 p);
    void set_mouse_button(int button, bool down);
    void set_key(Key k, bool down);
    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void set_acceleration(Vec3 a) { acceleration_ = a; }

private:
    Vec2 mouse_position_{0, 0};
    Vec2 mouse_delta_{0, 0};
    bool buttons_[3] = {false, false, false};
    bool touch_platform_ = false;
    std::vector<Touch> touches_;
    bool keys_[static_cast<int>(Key::Count)] = {};
    bool pressed_[static_cast<int>(Key::Count)] = {};
    Vec3 acceleration_{0, -1, 0};
};

}  // namespace vm
