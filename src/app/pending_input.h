#pragma once
// Window events on their way into the world. The window layer gathers
// SDL's events between frames; the world clears its per-frame input
// (presses, pointer movement) at the start of each frame, so the events are
// applied from this system's frame_begin, the first of the frame.
//
// Input devices (uiinput): key, button, touch, controller and tilt events
// go in here, or this is replaced by the input layer's own system.

#include <functional>
#include <vector>

#include "engine/core/world_system.h"

namespace vm::app {

class PendingInput : public WorldSystem {
public:
    // `apply` runs at the start of the next frame, in the order pushed.
    void push(std::function<void(World&)> apply) { pending_.push_back(std::move(apply)); }
    void frame_begin(World& world) override;

private:
    std::vector<std::function<void(World&)>> pending_;
};

}  // namespace vm::app
