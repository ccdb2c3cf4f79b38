#pragma once
// Pointer routing and layout of the UI. A pointer event goes to the topmost
// widget under it that catches the pointer (an enabled raycast image or text,
// a button, a pointer-events area), in draw order: canvases by sort order,
// then scene order, later siblings on top. The press then bubbles up to the
// nearest button or pointer-events handler of that widget or its parents. A
// click is a press and a release over the same button.
//
// The window layer and the scenario runner feed pointer events; the world
// handles them in its pointer phase and turns them into GUI events as well.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/gui_event.h"
#include "engine/ui/ui_rect.h"

namespace vm {

class Button;
class PointerEvents;
class SceneObject;
class World;

class UiSystem {
public:
    static constexpr int kMousePointer = 0;

    explicit UiSystem(World& world) : world_(world) {}

    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 size) { screen_size_ = size; }

    // Queue pointer events (id 0 is the mouse; touches use their own ids).
    void pointer_down(int id, Vec2 position);
    void pointer_move(int id, Vec2 position);
    void pointer_up(int id, Vec2 position);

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
    // Canvas units to pixels.
    float canvas_scale() const { return screen_size_.y / UiCanvas::kReferenceHeight; }
    // The topmost widget that catches the pointer at `position`, or nullptr.
    SceneObject* hit_test(Vec2 position) const;
    // Every live canvas root, in draw order (back to front).
    std::vector<SceneObject*> canvases() const;

private:
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        int id;
        Vec2 position;
    };
    struct PointerState {
        int id;
        Handle<SceneObject> pressed;  // the button or handler that took the press
        std::vector<Handle<SceneObject>> hovered;
        bool down = false;
    };

    PointerState& state(int id);
    void handle(const PointerEvent& e);
    void update_hover(PointerState& s, SceneObject* hit);
    static bool catches_pointer(const SceneObject& object);
    SceneObject* press_target(SceneObject* hit) const;

    World& world_;
    Vec2 screen_size_{1280, 720};
    std::vector<PointerEvent> queue_;
    std::vector<PointerState> pointers_;
    std::vector<GuiEvent> gui_events_;
    std::function<void(const SceneObject&)> click_listener_;
};

}  // namespace vm
