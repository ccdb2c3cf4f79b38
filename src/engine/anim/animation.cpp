/*
 * Playback is worked out from a start time and the world's clock whenever it is asked for, so
 * nothing has to advance it each frame.
 */
#include "engine/anim/animation.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

double Animation::now() const {
    World* w = world();
    return w ? w->clock().time() : 0;
}

void Animation::play() {
    playing_ = true;
    started_at_ = now();
}

void Animation::stop() {
    playing_ = false;
}

bool Animation::is_playing() const {
    if (!playing_) return false;
    return loop || now() - started_at_ < clip_length;
}

double Animation::time() const {
    if (!is_playing()) return 0;
    const double elapsed = now() - started_at_;
    // The length check keeps fmod from dividing by zero; a 2 s loop 5 s after its start gives 1.
    return loop && clip_length > 0 ? std::fmod(elapsed, double(clip_length)) : elapsed;
}

}  // namespace vm
