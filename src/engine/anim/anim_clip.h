#pragma once
// The motion of one animator state: tracks of key values over time. UI
// tracks move a widget's drawing (scale about its centre, opacity, an offset
// in canvas units, a clockwise turn); transform tracks move a 3D object
// relative to where it was authored. Times are seconds of game time from the
// start of the state.

#include <initializer_list>
#include <vector>

#include "engine/math/math.h"

namespace vm {

enum class AnimProperty {
    Scale,      // UI: uniform scale about the widget's centre, 1 = as authored
    Alpha,      // UI: opacity multiplier, 0 to 1
    OffsetX,    // UI: canvas units to the right
    OffsetY,    // UI: canvas units down
    Rotation,   // UI: degrees clockwise; 3D: degrees about the clip's axis
    PositionX,  // 3D: metres along the object's parent x from its rest position
    PositionY,
    PositionZ,
};

// How a key's value moves on to the next key's.
enum class Ease {
    Linear,
    Smooth,   // eases in and out
    OutBack,  // overshoots a little and settles: panels popping in
    Step,     // holds until the next key
};

struct AnimKey {
    float time = 0;  // seconds from the start of the state
    float value = 0;
    Ease ease = Ease::Smooth;  // towards the next key
};

struct AnimTrack {
    AnimProperty property = AnimProperty::Scale;
    std::vector<AnimKey> keys;  // by time
};

// Where a clip has put its object at one moment.
struct AnimPose {
    float scale = 1;
    float alpha = 1;
    Vec2 offset{0, 0};
    float rotation = 0;
    Vec3 position{0, 0, 0};

    bool operator==(const AnimPose&) const = default;
};

struct AnimClip {
    std::vector<AnimTrack> tracks;
    // A looping clip starts over after its length; a one-shot clip holds its
    // last keys once it has run.
    bool loop = false;
    // The axis of a Rotation track for a 3D object, in its parent's space.
    Vec3 rotation_axis{0, 1, 0};

    // Adds a track (keys in time order).
    AnimClip& track(AnimProperty property, std::initializer_list<AnimKey> keys);
    // Seconds up to the last key of any track.
    float length() const;
    // Whether the clip moves a 3D transform (a position or rotation track).
    bool moves_transform() const;
    // The pose `seconds` after the state began.
    AnimPose sample(double seconds) const;
};

}  // namespace vm
