/*
 * Adds a small turn each frame, scaled by the frame time: turnSpeed 90 makes a quarter turn per
 * second at any frame rate.
 */
#include "scenery/rotate.h"

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"

namespace vm::scenery {

const ClassInfo& rotate::static_class_info() {
    static const ClassInfo info =
        ClassInfo::define<rotate>("rotate").field("turnSpeed", &rotate::turnSpeed).build();
    return info;
}

void rotate::update() {
    object().transform().rotate(kWorldForward, turnSpeed * time().delta_time(), Space::Self);
}

}  // namespace vm::scenery
