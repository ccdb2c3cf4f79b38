#pragma once
// A camera looks along its object's forward axis. Of the live cameras, the one
// with the highest depth draws last (on top); several may be live at once.

#include "engine/core/behaviour.h"

namespace vm {

class Camera : public Component {
    VM_COMPONENT(Camera)
public:
    float field_of_view = 60;  // vertical, degrees
    float near_plane = 0.3f;   // metres
    float far_plane = 1000;
    int depth = 0;
};

}  // namespace vm
