/*
 * Playing a state only records its name and start time. The update then samples that state's clip
 * at the elapsed time and, if the clip moves the transform, writes the pose relative to a stored
 * rest position and rotation.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

void Animator::set_clip(const std::string& state, AnimClip clip) {
    if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    clips_[state] = std::move(clip);
}

const AnimClip* Animator::clip(const std::string& state) const {
    auto it = clips_.find(state);
    return it == clips_.end() ? nullptr : &it->second;
}

void Animator::play(const std::string& state) {
    if (std::find(states.begin(), states.end(), state) == states.end()) {
        Log::warning("Animation", object().path() + ": animator has no state '" + state + "'");
        return;
    }
    last_state_ = state;
    if (World* w = world()) started_at_ = w->clock().time();
}

void Animator::update(double now) {
    const AnimClip* c = last_state_.empty() ? nullptr : clip(last_state_);
    if (!c) {
        pose_ = {};
        return;
    }
    // A state started at 10 s and updated at 12.5 s is sampled at 2.5 s.
    pose_ = c->sample(now - started_at_);
    if (c->moves_transform()) apply_to_transform(*c);
}

void Animator::apply_to_transform(const AnimClip& clip) {
    Transform& t = object().transform();
    // Taken once, before the first write: read again later, it would include an earlier pose and
    // the object would drift.
    if (!rest_taken_) {
        rest_position_ = t.local_position();
        rest_rotation_ = t.local_rotation();
        rest_taken_ = true;
    }
    t.set_local_position(rest_position_ + pose_.position);
    t.set_local_rotation(angle_axis(pose_.rotation, clip.rotation_axis) * rest_rotation_);
}

}  // namespace vm
