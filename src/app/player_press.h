#pragma once
// A player's press on an on-screen widget, through the UI's pointer path:
// the pointer goes down at the centre of the widget's rectangle, stays down
// for some frames, and comes up at the same place. Whatever is on top there
// gets it, as a finger's touch would. The scenario runner's `press` and
// `hold` and the monkey player both press this way.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace vm {
class SceneObject;
class UiSystem;
}  // namespace vm

namespace vm::app {

struct PressAim {
    Vec2 at;                     // the centre of the widget, in pixels
    SceneObject* top = nullptr;  // what the pointer lands on there
    // The press lands on the widget or on a child of it.
    bool reaches = false;
};

// Where a press on `object` goes; nullopt, with the reason in `why`, when it
// is not a visible button or pointer area with an area on screen.
std::optional<PressAim> aim_press(const UiSystem& ui, SceneObject& object, std::string& why);

// A pointer and where it goes down: the mouse (UiSystem::kMousePointer) or a
// touch of its own id.
struct Finger {
    int pointer;
    Vec2 at;
};

// Every finger down, `hold_frames` frames (at least one), every finger up,
// one more frame for the release.
void press_pointers(UiSystem& ui, const std::vector<Finger>& fingers, long long hold_frames,
                    const std::function<void()>& frame);
// The mouse alone.
void press_pointer(UiSystem& ui, Vec2 at, long long hold_frames,
                   const std::function<void()>& frame);
// Down at the finger's place and a frame; an even move every frame for
// `frames` frames (at least one) to `delta` pixels away; up there and a frame.
void drag_pointer(UiSystem& ui, const Finger& finger, Vec2 delta, long long frames,
                  const std::function<void()>& frame);

}  // namespace vm::app
