#pragma once
// A player's press on an on-screen widget, through the UI's pointer path:
// the pointer goes down at the centre of the widget's rectangle, stays down
// (or moves, for a drag) for some frames, and comes up. Whatever is on top
// where it goes down gets it, as a finger's touch would. The scenario
// runner's `press`, `hold` and `drag` and the monkey player press this way.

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
    SceneObject* top = nullptr;  // the topmost widget there, or nullptr
    // The pointer reaches the widget there (it or a child of it is on top).
    // A target that takes no pointer itself (an area over the 3D view) is
    // also reached when nothing is on top.
    bool reaches = false;

    // What the pointer lands on instead, for a message.
    std::string cover() const;
};

// Where a pointer aimed at `object` goes. `must_catch_pointer`: the object is
// to be a button or a pointer area (a press, a hold); otherwise any visible
// object with an area on screen (a drag). nullopt, with the reason in `why`,
// when the object is not such a target.
std::optional<PressAim> aim_at(const UiSystem& ui, SceneObject& object, bool must_catch_pointer,
                               std::string& why);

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
