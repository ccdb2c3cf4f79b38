#pragma once
// The player's input as the behaviours read it: pointer (mouse) position and
// movement, touches, keys held, a game controller's sticks and triggers, the
// accelerometer. Screen positions are in pixels from the top-left corner, y
// growing downwards.
//
// The state is kept from the events the platform layer hands over (SDL's own
// key and mouse state is not read), so tests drive it by pushing events.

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

// Keys the game binds; the platform layer maps the keyboard (and a game
// controller's buttons, see sdl_input.h) to them.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Space,
    Escape,
    Enter,
    Tab,
    C,
    F11,
    // A game controller's triggers, pressed past half way.
    TriggerLeft,
    TriggerRight,
    Count
};

// A game controller's driving state: the left stick or the d-pad steers, the
// right trigger drives, the left trigger brakes.
struct ControllerState {
    bool connected = false;
    float steer = 0;     // -1 full left to 1 full right, dead zone applied
    float throttle = 0;  // 0 to 1
    float brake = 0;     // 0 to 1
};

class Input {
public:
    // Pixels of pointer travel that make one unit of the "Mouse X"/"Mouse Y" axes.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_delta_; }
    bool mouse_button(int button) const { return button >= 0 && button < 3 && buttons_[button]; }
    // The mouse has been over the window since the game started (before
    // that its position means nothing).
    bool mouse_seen() const { return mouse_seen_; }
    // "Mouse X" and "Mouse Y" (up is positive), "Horizontal" (the steer axis
    // below) and "Vertical" (throttle minus brake); any other name reads 0.
    float axis(std::string_view name) const;

    // True on a touch-screen platform: the game then reads touches, not the mouse.
    bool touch_platform() const { return touch_platform_; }
    void set_touch_platform(bool on) { touch_platform_ = on; }
    const std::vector<Touch>& touches() const { return touches_; }

    bool key(Key k) const { return keys_[static_cast<int>(k)]; }
    bool key_pressed(Key k) const { return pressed_[static_cast<int>(k)]; }

    const ControllerState& controller() const { return controller_; }

    // Driving from the keyboard and a controller, for every scheme: arrows
    // or A/D and the stick or d-pad steer (-1 to 1), Up or W and the right
    // trigger drive (0 to 1), Down, S or Space and the left trigger brake.
    float steer_axis() const;
    float throttle_axis() const;
    float brake_axis() const;

    // Gravity in screen axes, in g (x right, y up, z out of the screen).
    Vec3 acceleration() const { return acceleration_; }
    // Where the tilt comes from: a real accelerometer, or an emulation on a
    // desktop without one (the horizontal mouse position).
    enum class TiltSource { None, Sensor, Emulated };
    TiltSource tilt_source() const { return tilt_source_; }

    // Fed by the window layer, the UI system and the scenario runner.
    void begin_frame();
    void set_mouse_position(Vec2 p);
    void set_mouse_button(int button, bool down);
    void set_key(Key k, bool down);
    void release_all_keys();
    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void set_controller(const ControllerState& state) { controller_ = state; }
    void set_acceleration(Vec3 a) { acceleration_ = a; }
    void set_tilt_source(TiltSource source) { tilt_source_ = source; }

private:
    Vec2 mouse_position_{0, 0};
    Vec2 mouse_delta_{0, 0};
    bool mouse_seen_ = false;
    bool buttons_[3] = {false, false, false};
    bool touch_platform_ = false;
    std::vector<Touch> touches_;
    bool keys_[static_cast<int>(Key::Count)] = {};
    bool pressed_[static_cast<int>(Key::Count)] = {};
    ControllerState controller_;
    Vec3 acceleration_{0, -1, 0};
    TiltSource tilt_source_ = TiltSource::None;
};

}  // namespace vm
