/*
 * Builds each motion as a fresh AnimClip of keyframe tracks, timed in seconds, and returns it by
 * value. Offsets grow downwards, so a negative start lies above the resting place. Entrances end
 * at rest (scale 1, alpha 1, offset 0), while looping clips end in the pose they began with, so
 * the repeat does not jump.
 */
#include "content/ui_motion.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace vm::content::motion {

AnimClip pop_in() {
    AnimClip c;
    c.track(AnimProperty::Scale, {{0, 0.82f, Ease::OutBack}, {0.32f, 1}});
    c.track(AnimProperty::Alpha, {{0, 0, Ease::Smooth}, {0.18f, 1}});
    return c;
}

AnimClip drop_in() {
    AnimClip c;
    c.track(AnimProperty::OffsetY, {{0, -70, Ease::OutBack}, {0.45f, 0}});
    c.track(AnimProperty::Scale, {{0, 0.9f, Ease::OutBack}, {0.45f, 1}});
    c.track(AnimProperty::Alpha, {{0, 0, Ease::Smooth}, {0.2f, 1}});
    return c;
}

AnimClip rise_in(float distance) {
    AnimClip c;
    c.track(AnimProperty::OffsetY, {{0, distance, Ease::Smooth}, {0.28f, 0}});
    return c;
}

AnimClip fade_in(float seconds) {
    AnimClip c;
    c.track(AnimProperty::Alpha, {{0, 0, Ease::Smooth}, {seconds, 1}});
    return c;
}

AnimClip fade_out(float seconds) {
    AnimClip c;
    c.track(AnimProperty::Alpha, {{0, 1, Ease::Smooth}, {seconds, 0}});
    return c;
}

AnimClip gone() {
    AnimClip c;
    c.track(AnimProperty::Alpha, {{0, 0}});
    return c;
}

AnimClip pulse() {
    AnimClip c;
    c.loop = true;
    c.track(AnimProperty::Scale, {{0, 1}, {0.45f, 1.09f}, {0.9f, 1}});
    return c;
}

AnimClip breathe() {
    AnimClip c;
    c.loop = true;
    c.track(AnimProperty::Alpha, {{0, 1}, {0.8f, 0.5f}, {1.6f, 1}});
    return c;
}

AnimClip settle() {
    AnimClip c;
    c.track(AnimProperty::Scale, {{0, 1}, {0.08f, 0.95f}, {0.22f, 1}});
    return c;
}

AnimClip tap() {
    AnimClip c;
    c.loop = true;
    // Both tracks share their key times, so travel and shrink stay together: down by 0.35 s, held
    // to 0.5 s, back by 0.9 s, then at rest until 1.2 s.
    c.track(AnimProperty::OffsetY, {{0, 0}, {0.35f, 16}, {0.5f, 16}, {0.9f, 0}, {1.2f, 0}});
    c.track(AnimProperty::Scale, {{0, 1}, {0.35f, 0.9f}, {0.5f, 0.9f}, {0.9f, 1}, {1.2f, 1}});
    return c;
}

AnimClip spin() {
    AnimClip c;
    c.loop = true;
    // Linear keeps the speed even across the loop's seam, where 360 degrees meets 0.
    c.track(AnimProperty::Rotation, {{0, 0, Ease::Linear}, {1, 360}});
    return c;
}

Animator& add_entrance(SceneObject& object, AnimClip clip) {
    auto& animator = object.add<Animator>();
    animator.set_clip(kEnter, std::move(clip));
    // The entry state must carry the name the clip was set under, since that is how the animator
    // finds it.
    animator.entry_state = kEnter;
    return animator;
}

}  // namespace vm::content::motion
