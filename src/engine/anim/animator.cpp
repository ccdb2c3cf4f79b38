#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

void Animator::play(const std::string& state) {
    if (std::find(states.begin(), states.end(), state) == states.end()) {
        Log::warning("Animation", object().path() + ": animator has no state '" + state + "'");
        return;
    }
    last_state_ = state;
    if (World* w = world()) started_at_ = w->clock().time();
}

}  // namespace vm
