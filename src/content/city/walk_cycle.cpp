/*
 * Swings two legs in opposite directions, in step with the object's Animation, while that plays
 * and the object moves.
 */
#include "content/city/walk_cycle.h"

#include <cmath>

#include "engine/anim/animation.h"

namespace vm::content {

const ClassInfo& WalkCycle::static_class_info() {
    static const ClassInfo info = ClassInfo::define<WalkCycle>("WalkCycle")
                                      .field("left_leg", &WalkCycle::left_leg)
                                      .field("right_leg", &WalkCycle::right_leg)
                                      .build();
    return info;
}

void WalkCycle::late_update() {
    const Vec3 here = object().transform().position();
    // The first call has no earlier position to compare with, so it counts as standing.
    const bool moving = seen_ && glm::length(here - last_) > 1e-4f;
    last_ = here;
    seen_ = true;
    float swing = 0;
    if (const auto* walk = object().try_get<Animation>(); walk && walk->is_playing() && moving) {
        // One full swing per clip: 0.2 s into a 0.8 s clip is a quarter, the furthest point.
        const double phase = walk->time() / std::max(0.1f, walk->clip_length);
        swing = kSwingDegrees * static_cast<float>(std::sin(phase * 2 * 3.14159265358979));
    }
    // Standing still sets both legs straight.
    if (SceneObject* l = left_leg.get()) l->transform().set_local_euler_angles({swing, 0, 0});
    if (SceneObject* r = right_leg.get()) r->transform().set_local_euler_angles({-swing, 0, 0});
}

}  // namespace vm::content
