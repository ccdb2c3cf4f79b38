/*
 * Turns a widget into a point on screen and plays pointer events there, frame by frame. aim_at
 * picks the point and works out whether the widget itself would get the press. The press and drag
 * functions know only the point, so they send their events whether or not something covers the
 * widget. The caller's frame callback runs between down and up, which puts the two in different
 * frames.
 */
#include "app/player_press.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace vm::app {

std::string PressAim::cover() const {
    return top ? top->path() : "nothing";
}

std::optional<PressAim> aim_at(const UiSystem& ui, SceneObject& object, bool must_catch_pointer,
                               std::string& why) {
    if (must_catch_pointer) {
        bool button = object.try_get<Button>() != nullptr;
        bool handler = object.try_get<PointerEvents>() != nullptr;
        if ((!button && !handler) || !object.active_in_hierarchy()) {
            why = object.path() + " is not a visible button";
            return std::nullopt;
        }
    } else if (!object.active_in_hierarchy()) {
        why = object.path() + " is not visible";
        return std::nullopt;
    }
    auto rect = ui.screen_rect(object);
    if (!rect || rect->w <= 0 || rect->h <= 0) {
        why = object.path() + " has no area on screen";
        return std::nullopt;
    }
    PressAim aim;
    aim.at = rect->center();
    aim.top = ui.hit_test(aim.at);
    // With nothing on top, only a drag target counts as reached. The walk up the parents below
    // adds the other case: a label on top of its own button still leads to the button.
    aim.reaches = !aim.top && !must_catch_pointer;
    for (SceneObject* o = aim.top; o; o = o->parent())
        if (o == &object) aim.reaches = true;
    return aim;
}

void press_pointers(UiSystem& ui, const std::vector<Finger>& fingers, long long hold_frames,
                    const std::function<void()>& frame) {
    for (const auto& f : fingers)
        ui.pointer_down(f.pointer, f.at);
    // A hold of 0 or less still runs one frame, so down and up never fall in the same one.
    for (long long i = 0; i < std::max<long long>(1, hold_frames); ++i)
        frame();
    for (const auto& f : fingers)
        ui.pointer_up(f.pointer, f.at);
    frame();
}

void press_pointer(UiSystem& ui, Vec2 at, long long hold_frames,
                   const std::function<void()>& frame) {
    press_pointers(ui, {{UiSystem::kMousePointer, at}}, hold_frames, frame);
}

void drag_pointer(UiSystem& ui, const Finger& finger, Vec2 delta, long long frames,
                  const std::function<void()>& frame) {
    frames = std::max<long long>(1, frames);
    ui.pointer_down(finger.pointer, finger.at);
    frame();
    for (long long i = 1; i <= frames; ++i) {
        // With 4 frames, t runs 0.25, 0.5, 0.75, 1: the last move already stands where the pointer
        // comes up.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        ui.pointer_move(finger.pointer, finger.at + delta * t);
        frame();
    }
    ui.pointer_up(finger.pointer, finger.at + delta);
    frame();
}

}  // namespace vm::app
