#pragma once
// The events of the GUI pass. Every frame has at least one repaint event;
// pointer presses, drags and releases of the frame come before it.

#include "engine/math/math.h"

namespace vm {

enum class GuiEventType { MouseDown, MouseDrag, MouseUp, Repaint };

struct GuiEvent {
    GuiEventType type = GuiEventType::Repaint;
    Vec2 mouse_position{0, 0};  // pixels from the top-left corner
    int button = 0;
};

}  // namespace vm
