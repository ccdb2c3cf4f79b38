#pragma once
// What a player could press right now: every button or pointer area that is
// visible, enabled, has an area on screen and is not covered, so that a
// press at its centre reaches it through the UI's pointer path.

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace vm {
class SceneObject;
class World;
}  // namespace vm

namespace vm::app {

struct Pressable {
    SceneObject* object = nullptr;
    Vec2 at;
    // Made to be held rather than clicked: a pedal or steer pad (a button
    // that calls nothing), or a pointer area with press and release handlers.
    bool held_control = false;
    // Buttons that do the same thing (the level buttons, the options of a
    // panel) share a kind: the operations they call, or for a control that
    // calls nothing, its own path. A player picks what to do, then where.
    std::string kind;
};

// In scene order, the current scene first, then the objects that survive
// scene changes.
std::vector<Pressable> pressable_now(World& world);

}  // namespace vm::app
