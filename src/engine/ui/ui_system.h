#pragma once
// Pointer, key and focus routing and the layout of the UI. A pointer event
// goes to the topmost widget under it that catches the pointer (an enabled
// raycast image or text, a button, a pointer-events area), in draw order:
// canvases by sort order, then scene order, later siblings on top. The press
// then bubbles up to the nearest button or pointer-events handler of that
// widget or its parents. A click is a press and a release over the same button.
//
// Keys: a key that goes down is held in Input, and presses the topmost button
// on screen whose shortcut it is, if nothing covers that button. Enter
// presses the focused button, or else the default one (shortcut Enter). A
// key can also hold a control down as a finger does (Button::hold_keys).
// Navigation (arrow keys, d-pad, Tab) moves the focus between the buttons of
// navigable canvases that a press at their centre would reach. While any
// control of a canvas that is not navigable (a driving HUD) can be pressed,
// the arrows, the d-pad and the stick steer there and move no focus: a
// prompt over the HUD keeps its focus ring off while the bus is driven; Tab
// still moves it.
//
// The window layer and the scenario runner queue these events; the world
// handles them in its pointer phase and turns pointer events into GUI events
// as well.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/ui/gui_event.h"
#include "engine/ui/ui_rect.h"

namespace vm {

class Button;
class PointerEvents;
class SceneObject;
class World;

enum class NavDirection { Up, Down, Left, Right, Next, Previous };

class UiSystem {
public:
    static constexpr int kMousePointer = 0;
    // What holds a control that a key holds (Button::hold_keys).
    static constexpr int kKeyPointer = 1 << 30;
    // How long a button pressed by a key shows pressed, in real seconds.
    static constexpr double kKeyFlashSeconds = 0.15;

    explicit UiSystem(World& world) : world_(world) {}

    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 size) { screen_size_ = size; }

    // Queue pointer events (id 0 is the mouse; touches use their own ids).
    void pointer_down(int id, Vec2 position);
    void pointer_move(int id, Vec2 position);
    void pointer_up(int id, Vec2 position);
    // A finger that the system took away (a gesture of the OS): it lets go
    // of what it held without clicking it.
    void pointer_cancel(int id);
    // Queue key and navigation events.
    void key_down(Key key);
    void key_up(Key key);
    void navigate(NavDirection direction);

    // Called for each click that reaches a button with handlers, before
    // they run: the app plays the interface's click sound from here.
    void set_click_listener(std::function<void(const SceneObject& button)> listener) {
        click_listener_ = std::move(listener);
    }

    // The world's pointer phase: routes the queued events.
    void process_pointer_events();
    // GUI events of this frame (the repaint last), for the GUI pass.
    const std::vector<GuiEvent>& gui_events() const { return gui_events_; }
    void begin_frame();
    // Closes the frame's event list with its repaint event.
    void push_repaint() { gui_events_.push_back({GuiEventType::Repaint, {0, 0}, 0}); }

    // Layout: the object's rectangle on screen, in pixels; nullopt when the
    // object is not under a canvas.
    std::optional<ScreenRect> screen_rect(const SceneObject& object) const;
    // A child's rectangle within its parent's (the object has `rect`, or
    // fills its parent when it has none).
    ScreenRect child_rect(const ScreenRect& parent, const UiRect* rect) const;
    // Canvas units to pixels.
    float canvas_scale() const;
    // The topmost widget that catches the pointer at `position`, or nullptr.
    SceneObject* hit_test(Vec2 position) const;
    // The button or pointer-events area a press at `position` would go to.
    SceneObject* pointer_target(Vec2 position) const { return press_target(hit_test(position)); }
    // Every live canvas root, in draw order (back to front).
    std::vector<SceneObject*> canvases() const;

    // The focused button while a press at its centre still reaches it, else nullptr.
    SceneObject* focused() const;
    // The focus ring is drawn only after the keyboard or a controller moved
    // it; the mouse or a finger hides it again.
    bool focus_visible() const { return focus_visible_; }

private:
    struct QueuedEvent {
        enum Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Navigate } kind;
        int id = 0;
        Vec2 position{0, 0};
        Key key = Key::Count;
        NavDirection direction = NavDirection::Next;
    };
    struct PointerState {
        int id;
        Handle<SceneObject> pressed;  // the button or handler that took the press
        std::vector<Handle<SceneObject>> hovered;
        bool down = false;
    };

    PointerState& state(int id);
    void handle(const QueuedEvent& e);
    void handle_pointer(const QueuedEvent& e);
    void handle_key_down(Key key);
    void handle_navigate(NavDirection direction);
    void update_hover(PointerState& s, SceneObject* hit);
    static bool catches_pointer(const SceneObject& object);
    SceneObject* press_target(SceneObject* hit) const;
    // Buttons on screen that a press at their centre reaches, back to front;
    // with `focusable`, only those of navigable canvases that call something.
    std::vector<SceneObject*> reachable_buttons(bool focusable) const;
    bool reaches(SceneObject& button) const;
    // A control of a canvas that is not navigable is on screen and reachable.
    bool driving_controls_on_screen() const;
    void click_by_key(SceneObject& button);
    void hold_by_key(Key key);
    void release_by_key(Key key);

    World& world_;
    Vec2 screen_size_{1280, 720};
    std::vector<QueuedEvent> queue_;
    std::vector<PointerState> pointers_;
    std::vector<GuiEvent> gui_events_;
    // Controls held down by keys, with the keys that hold each.
    struct KeyHold {
        Handle<SceneObject> control;
        std::vector<Key> keys;
    };
    std::vector<KeyHold> key_holds_;
    Handle<SceneObject> focus_;
    bool focus_visible_ = false;
    std::function<void(const SceneObject&)> click_listener_;
};

}  // namespace vm
