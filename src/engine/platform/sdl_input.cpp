/*
 * Translates SDL events into pointer, key, focus, controller and tilt calls on the world's input
 * and UI. handle() sorts events by type: mouse and fingers go through pointer(), keys, controller
 * buttons and triggers through key(), and both ask an interceptor first where one applies. Stick,
 * trigger and d-pad values are kept per controller and merged by update_controller_state(). Mouse
 * moves wait in pending_mouse_move_ until another kind of event or frame() flushes them, so
 * frame() belongs after the frame's events.
 */
#include "engine/platform/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace vm {

namespace {

constexpr const char* kTag = "Input";

// An unmapped key gives nullopt, which makes handle() return false for it.
std::optional<Key> key_of(SDL_Scancode code) {
    // By position, not by letter: WASD stays under the left hand on any layout.
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

// Only the arrows move the focus; W, A, S and D give nullopt, so they reach the UI as plain keys.
std::optional<NavDirection> direction_of(Key k) {
    switch (k) {
        case Key::Left:
            return NavDirection::Left;
        case Key::Right:
            return NavDirection::Right;
        case Key::Up:
            return NavDirection::Up;
        case Key::Down:
            return NavDirection::Down;
        default:
            return std::nullopt;
    }
}

// -32768..32767 to -1..1, with the dead zone taken out.
float stick(Sint16 raw) {
    // The clamp is for -32768, which divides to slightly less than -1.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float a = std::abs(v);
    if (a < SdlInput::kStickDeadZone) return 0;
    // Stretches the remaining travel over 0..1, so the output grows from 0 at the edge of the dead
    // zone instead of jumping. With a dead zone of 0.2, a travel of 0.6 gives (0.6 - 0.2) / 0.8 =
    // 0.5.
    return std::copysign((a - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), v);
}

// Triggers read 0..32767 (SDL maps the raw range there).
float trigger(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
    // Less than 5% counts as released. Unlike stick(), the rest is not stretched, so the output
    // steps from 0 to 0.05.
    return v < 0.05f ? 0.0f : v;
}

}  // namespace

Vec3 gravity_from_accelerometer(const float reading[3], SDL_DisplayOrientation orientation) {
    // The sensor reads the push that holds the device up, away from the
    // earth: gravity is its opposite. Its axes are the device's in portrait.
    const Vec3 device = Vec3{-reading[0], -reading[1], -reading[2]} / SDL_STANDARD_GRAVITY;
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:  // turned a quarter to the left: the right side up
            // Held this way and still, the sensor reads about one g on +x, so device is (-1, 0, 0)
            // and the result is (0, -1, 0): straight down on the screen.
            return {-device.y, device.x, device.z};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return {device.y, -device.x, device.z};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return {-device.x, -device.y, device.z};
        // Portrait and an unknown orientation both keep the device's axes.
        default:
            return device;
    }
}

Vec3 emulated_tilt(float x, float width) {
    // Without a width there is nothing to divide by; the answer is level, with gravity straight
    // down.
    if (width <= 0) return {0, -1, 0};
    float u = std::clamp(x / width * 2 - 1, -1.0f, 1.0f);
    // A little play in the middle, so that a mouse resting near it drives straight.
    constexpr float kPlay = 0.06f;
    // The rest is stretched so that the edges still reach 1. At x = 960 of 1280, u is 0.5, then
    // 0.44 / 0.94 = 0.468, and side becomes 0.234.
    u = std::abs(u) < kPlay ? 0 : std::copysign((std::abs(u) - kPlay) / (1 - kPlay), u);
    // Half a g sideways is full lock for the vehicle's tilt steering.
    const float side = u * 0.5f;
    // The vertical part keeps the vector one g long: at the right edge side is 0.5 and y about
    // -0.866.
    return {side, -std::sqrt(1 - side * side), 0};
}

SdlInput::SdlInput(World& world) : world_(world) {
    // A failure only warns, since mouse, touch and keyboard handling do not use these subsystems.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
        Log::warning(kTag, std::string("no game controllers or sensors: ") + SDL_GetError());
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // The first accelerometer that opens is used. One that fails to open leaves the pointer
        // null and the search goes on.
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_) {
            Log::info(kTag, std::string("tilt from the accelerometer ") +
                                (SDL_SensorGetDeviceName(i) ? SDL_SensorGetDeviceName(i) : ""));
            break;
        }
    }
    Input& input = world_.input();
    // Settled once, here: accelerometer_ does not change afterwards, and frame() tests the same
    // pointer before it feeds the emulated tilt.
    input.set_tilt_source(accelerometer_ ? Input::TiltSource::Sensor : Input::TiltSource::Emulated);
#ifdef __ANDROID__
    input.set_touch_platform(true);
#endif
    // Controllers plugged in before the start arrive as added events too.
}

// The controllers and the sensor are closed before their subsystems shut down, because the handles
// belong to those.
SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_)
        SDL_GameControllerClose(c.handle);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// True also covers events that are recognised and dropped, such as a key repeat or the mouse twin
// of a touch. Window events return false even when acted on, so the caller can still handle them.
bool SdlInput::handle(const SDL_Event& e) {
    // Mouse moves of a frame collapse into the last one; anything else
    // comes after the moves before it.
    if (e.type != SDL_MOUSEMOTION) flush_mouse_move();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports touches as a mouse; the fingers are handled below.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // A later move overwrites this one. The factor turns window coordinates into UI
            // pixels: at 2 pixels per point, (100, 50) becomes (200, 100).
            pending_mouse_move_ =
                Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} *
                pixels_per_point_;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Buttons other than the left are consumed without effect.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            pointer(UiSystem::kMousePointer,
                    e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                    Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} *
                        pixels_per_point_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a press may allocate an id. A move or lift of an unknown finger, such as one
            // still on the glass after release_all(), gets -1 and is dropped.
            const int id = finger_pointer(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id < 0) return true;
            // Finger positions are fractions of the window: 0.5 across a width of 1280 is 640.
            const Vec2 at{e.tfinger.x * window_size_.x, e.tfinger.y * window_size_.y};
            pointer(id,
                    down                         ? PointerPhase::Down
                    : e.type == SDL_FINGERMOTION ? PointerPhase::Move
                                                 : PointerPhase::Up,
                    at);
            // Forgotten only after the Up has been sent, which frees the id for another finger.
            if (e.type == SDL_FINGERUP) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The keyboard's own repeat would press a button again and again.
            if (e.key.repeat) return true;
            const auto k = key_of(e.key.keysym.scancode);
            if (!k) return false;
            const bool down = e.type == SDL_KEYDOWN;
            // An intercepted key must not move the focus or toggle fullscreen either.
            if (!key(*k, down)) return true;
            if (down) {
                if (auto dir = direction_of(*k)) world_.ui().navigate(*dir);
                if (*k == Key::Tab)
                    world_.ui().navigate((e.key.keysym.mod & KMOD_SHIFT) ? NavDirection::Previous
                                                                         : NavDirection::Next);
                if (*k == Key::F11 && on_toggle_fullscreen) on_toggle_fullscreen();
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            controller_added(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            controller_removed(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            controller_axis(e.caxis);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controller_button(e.cbutton);
            return true;
        case SDL_SENSORUPDATE:
            // Updates from other sensors are ignored. The orientation is read anew for each
            // reading, so turning the screen takes effect with the next one.
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
                world_.input().set_acceleration(
                    gravity_from_accelerometer(e.sensor.data, SDL_GetDisplayOrientation(0)));
            return true;
        case SDL_WINDOWEVENT:
            // The releases may go to another window from now on, so whatever is held is let go
            // here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all();
            return false;
        default:
            return false;
    }
}

void SdlInput::frame() {
    flush_mouse_move();
    Input& input = world_.input();
    // With an accelerometer, the sensor events set the acceleration instead. Without one, nothing
    // is set until Input has seen a mouse.
    if (!accelerometer_ && input.mouse_seen())
        input.set_acceleration(emulated_tilt(input.mouse_position().x, window_size_.x));
}

void SdlInput::flush_mouse_move() {
    if (!pending_mouse_move_) return;
    // Copied and cleared before the call: pointer() runs callbacks, and a release_all() from one
    // of them would otherwise send the same move again.
    const Vec2 at = *pending_mouse_move_;
    pending_mouse_move_.reset();
    pointer(UiSystem::kMousePointer, PointerPhase::Move, at);
}

// down_on_ui_ remembers who took each pointer's Down. A pointer that the UI holds bypasses the
// interceptor until its Up; a hovering mouse, or a press the interceptor took, is offered to the
// interceptor at every event.
void SdlInput::pointer(int id, PointerPhase phase, Vec2 at) {
    UiSystem& ui = world_.ui();
    auto held = down_on_ui_.find(id);
    const bool ui_has_it = held != down_on_ui_.end() && held->second;
    const bool taken = !ui_has_it && intercept_pointer && intercept_pointer(id, phase, at);
    switch (phase) {
        case PointerPhase::Down:
            // False marks a press the interceptor took, so release_all() sends the UI no cancel
            // for it.
            down_on_ui_[id] = !taken;
            if (!taken) ui.pointer_down(id, at);
            break;
        case PointerPhase::Move:
            if (!taken) ui.pointer_move(id, at);
            break;
        case PointerPhase::Up:
            // The entry can go before the UI is called, as taken has already settled who gets the
            // Up.
            down_on_ui_.erase(id);
            if (!taken) ui.pointer_up(id, at);
            break;
    }
}

// Keyboard, controller buttons and triggers share one held flag per key. A second Down while the
// key is held, or an Up without a Down, changes nothing and returns true. Holding Enter and a
// controller's A together is therefore one press, ended by the first release.
bool SdlInput::key(Key k, bool down) {
    bool& was = keys_down_[static_cast<int>(k)];
    if (was == down) return true;
    // The flag stays false for an intercepted key, so its later release finds nothing held and
    // goes no further.
    if (down && intercept_key && intercept_key(k)) return false;
    was = down;
    if (down)
        world_.ui().key_down(k);
    else
        world_.ui().key_up(k);
    return true;
}

void SdlInput::release_all() {
    flush_mouse_move();
    // key() ignores keys that are not held, so the whole enum can be run through.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        key(static_cast<Key>(i), false);
    // Only presses the UI received are cancelled; those an interceptor took are forgotten without
    // a call to it.
    for (auto& [id, on_ui] : down_on_ui_)
        if (on_ui) world_.ui().pointer_cancel(id);
    down_on_ui_.clear();
    fingers_.clear();
    for (auto& [id, c] : controllers_) {
        // The handle outlives the reset, because the controller stays open until
        // controller_removed() or the destructor closes it. A trigger still squeezed counts as 0
        // until its next axis event, which can then press its key afresh.
        SDL_GameController* handle = c.handle;
        c = Controller{};
        c.handle = handle;
    }
    // Passes the zeroed sticks, triggers and d-pads on, so that steering and pedals stop as well.
    update_controller_state();
}

int SdlInput::finger_pointer(SDL_TouchID touch, SDL_FingerID finger, bool allocate) {
    auto it = fingers_.find({touch, finger});
    // A known finger keeps its id for as long as it is down.
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The smallest id above the mouse's that no finger holds.
    int id = UiSystem::kMousePointer + 1;
    // Ids are reused: with 1 and 2 held and 1 lifted, the next finger gets 1 again.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[{touch, finger}] = id;
    return id;
}

// --- Game controllers

void SdlInput::controller_added(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) {
        Log::warning(kTag, std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, while removal, axis and button events carry the
    // instance id, so the map is keyed by the latter.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // SDL counts the opens of a controller, so closing the second one leaves the first handle
    // usable.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(gc);  // already open: SDL reports some twice
        return;
    }
    controllers_[id].handle = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::info(kTag, std::string("game controller connected: ") + (name ? name : "unnamed"));
    update_controller_state();
}

void SdlInput::controller_removed(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    // Nothing to undo for a device that was never opened here.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second.handle);
    controllers_.erase(it);
    Log::info(kTag, "game controller disconnected");
    // What it held is let go: a pulled cable does not leave the bus driving.
    for (Key k : {Key::Enter, Key::Escape, Key::C, Key::TriggerLeft, Key::TriggerRight})
        key(k, false);
    // Runs after the erase, so the merged state no longer includes this controller and connected
    // turns false with the last one.
    update_controller_state();
}

void SdlInput::controller_axis(const SDL_ControllerAxisEvent& e) {
    auto it = controllers_.find(e.which);
    if (it == controllers_.end()) return;
    Controller& c = it->second;
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY: {
            float& axis = e.axis == SDL_CONTROLLER_AXIS_LEFTX ? c.stick_x : c.stick_y;
            // Both values are taken after the dead zone, so the mark of 0.6 lies at 0.2 + 0.6 *
            // 0.8 = 0.68 of the raw travel. Going from 0.5 to 0.7 moves the focus; from 0.7 to 0.9
            // does not, until the stick has come back below 0.6.
            const float before = axis;
            axis = stick(e.value);
            // Pushing the stick past the mark moves the focus once.
            if (std::abs(before) < kStickNavigate && std::abs(axis) >= kStickNavigate) {
                // SDL's vertical axis grows downwards, so negative means up.
                if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    world_.ui().navigate(axis < 0 ? NavDirection::Left : NavDirection::Right);
                else
                    world_.ui().navigate(axis < 0 ? NavDirection::Up : NavDirection::Down);
            }
            break;
        }
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const bool left = e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            float& value = left ? c.trigger_left : c.trigger_right;
            const float before = value;
            value = trigger(e.value);
            // Past half way a trigger holds its pedal on screen, as a finger
            // would (the brake's sounds come with it); a little play either
            // side keeps a trigger resting at the mark from chattering.
            const Key k = left ? Key::TriggerLeft : Key::TriggerRight;
            // Going 0.50, 0.60, 0.50, 0.40 presses at 0.60, holds through the second 0.50 and
            // releases at 0.40.
            if (before < 0.55f && value >= 0.55f) key(k, true);
            if (before >= 0.45f && value < 0.45f) key(k, false);
            break;
        }
        default:
            // Other axes change nothing stored, so there is no state to pass on.
            return;
    }
    update_controller_state();
}

void SdlInput::controller_button(const SDL_ControllerButtonEvent& e) {
    auto it = controllers_.find(e.which);
    if (it == controllers_.end()) return;
    Controller& c = it->second;
    const bool down = e.state == SDL_PRESSED;
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            // Left and right are stored because they steer for as long as they are held; up and
            // down only move the focus at the press.
            c.dpad_left = down;
            if (down) world_.ui().navigate(NavDirection::Left);
            update_controller_state();
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            c.dpad_right = down;
            if (down) world_.ui().navigate(NavDirection::Right);
            update_controller_state();
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            if (down) world_.ui().navigate(NavDirection::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (down) world_.ui().navigate(NavDirection::Down);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            key(Key::Enter, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            key(Key::Escape, down);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            key(Key::C, down);
            break;
        default:
            break;
    }
}

// Merges all controllers into one state, so any of them can drive. Steering goes to the largest
// deflection, whatever its sign: -0.8 on one and 0.5 on another give -0.8. Throttle and brake each
// take the highest trigger value.
void SdlInput::update_controller_state() {
    ControllerState s;
    s.connected = !controllers_.empty();
    for (const auto& [id, c] : controllers_) {
        // Left and right together cancel to 0, which hands steering back to the stick; one alone
        // overrides the stick with full lock.
        const float dpad = (c.dpad_right ? 1.0f : 0.0f) - (c.dpad_left ? 1.0f : 0.0f);
        const float steer = dpad != 0 ? dpad : c.stick_x;
        if (std::abs(steer) > std::abs(s.steer)) s.steer = steer;
        s.throttle = std::max(s.throttle, c.trigger_right);
        s.brake = std::max(s.brake, c.trigger_left);
    }
    world_.input().set_controller(s);
}

}  // namespace vm
