#pragma once
// The player's devices through SDL, turned into the engine's input: the
// mouse is pointer 0; every finger on a touch screen is a pointer of its own
// (so a pedal and a steer button can be held at once); keys and a game
// controller's buttons become keys (Input) and key presses of buttons (the
// UI system); a controller's stick and triggers become its driving state;
// an accelerometer, where the device has one, becomes the tilt.
//
// The window runner hands every SDL event to handle() and calls frame() once
// before the world's step. Tests push synthesised events with SDL_PushEvent
// into the same loop: nothing here reads SDL's own key, mouse or touch state.
//
// Keys: arrows or WASD steer and drive, Space or S brakes (Input); Escape
// presses the back or pause button on screen, Enter the focused or default
// button, C the camera button (their shortcuts, UiSystem); the arrows and
// Tab move the focus; F11 asks for fullscreen.
// A game controller (hot-plugged): the left stick or d-pad steers (the
// d-pad and stick also move the focus), the right trigger drives, the left
// brakes; A is Enter, B and Start are Escape, Y is C.
// Tilt: without an accelerometer the horizontal mouse position stands in
// for it (the middle is level, the window's edges full lock); a
// controller's stick steers in every scheme anyway.

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/math.h"

namespace vm {

class World;

// Gravity in screen axes (in g), from an accelerometer reading in m/s^2 in
// the device's axes, for the display's orientation.
Vec3 gravity_from_accelerometer(const float reading[3], SDL_DisplayOrientation orientation);
// The stand-in tilt for a mouse at `x` pixels in a window `width` wide.
Vec3 emulated_tilt(float x, float width);

class SdlInput {
public:
    // Stick travel ignored around the centre, and the travel that moves the focus.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStickNavigate = 0.6f;

    explicit SdlInput(World& world);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The window's size in the UI's pixels (fingers arrive as fractions of
    // it), and the UI's pixels per window coordinate of the mouse (above 1
    // on a high-density screen, where the drawable is larger than the window).
    void set_window_size(Vec2 size, Vec2 pixels_per_point = {1, 1}) {
        window_size_ = size;
        pixels_per_point_ = pixels_per_point;
    }

    // Takes one event; false when it is none of the input's.
    bool handle(const SDL_Event& event);
    // Once a frame, before the world's step: sends the last mouse move of
    // the frame and sets the tilt stand-in.
    void frame();

    // F11: the window runner switches fullscreen.
    std::function<void()> on_toggle_fullscreen;
    // Called with every pointer event before the UI sees it; returning true
    // keeps it from the UI (an ad over the game takes its own presses). A
    // pointer that went down on the UI always comes back up there.
    enum class PointerPhase { Down, Move, Up };
    std::function<bool(int id, PointerPhase phase, Vec2 position)> intercept_pointer;
    // The same for a key going down (a controller's buttons included);
    // returning true keeps it from the game. Releases always go through.
    std::function<bool(Key key)> intercept_key;

    // Lets go of every key, finger and the mouse button, as when the window
    // loses the focus: nothing stays held down behind the player's back.
    void release_all();

    bool has_accelerometer() const { return accelerometer_ != nullptr; }
    int controller_count() const { return static_cast<int>(controllers_.size()); }

private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        float stick_x = 0, stick_y = 0;
        float trigger_left = 0, trigger_right = 0;
        bool dpad_left = false, dpad_right = false;
    };

    void pointer(int id, PointerPhase phase, Vec2 position);
    void flush_mouse_move();
    // False when an interceptor took the key.
    bool key(Key k, bool down);
    void controller_added(int device_index);
    void controller_removed(SDL_JoystickID id);
    void controller_axis(const SDL_ControllerAxisEvent& e);
    void controller_button(const SDL_ControllerButtonEvent& e);
    void update_controller_state();
    int finger_pointer(SDL_TouchID touch, SDL_FingerID finger, bool allocate);

    World& world_;
    Vec2 window_size_{1280, 720};
    Vec2 pixels_per_point_{1, 1};
    std::optional<Vec2> pending_mouse_move_;
    // Pointers that are down, and whether the UI (not an interceptor) has them.
    std::map<int, bool> down_on_ui_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool keys_down_[static_cast<int>(Key::Count)] = {};
    std::map<SDL_JoystickID, Controller> controllers_;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace vm
