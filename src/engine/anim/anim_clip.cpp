/*
 * Evaluates keyed animation tracks at a point in time. track stores keys sorted by time, length
 * takes the latest key, and sample wraps or clamps the time, reads each track through value_at and
 * writes the results over a default pose. Properties without a track keep their defaults.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Smooth:
            // Starts and ends with zero slope; t = 0.25 gives 0.0625 * 2.5 = 0.156.
            return t * t * (3 - 2 * t);
        case Ease::OutBack: {
            // The classic back-out curve: about 10 % past the target at t = 0.6.
            constexpr float c = 1.70158f;
            const float u = t - 1;
            return 1 + u * u * ((c + 1) * u + c);
        }
        case Ease::Step:
            // Zero progress keeps the earlier key's value until the next key's time is reached.
            return 0;
    }
    return t;
}

float value_at(const std::vector<AnimKey>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above guarantee a key on both sides of t. With linear keys (0 s, 0) and (2
    // s, 10), t = 0.5 gives u = 0.25 and the value 2.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const AnimKey& k) { return time < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0 ? (t - a.time) / span : 1;
    return a.value + (b.value - a.value) * eased(a.ease, u);
}

bool is_transform(AnimProperty p) {
    return p == AnimProperty::Rotation || p == AnimProperty::PositionX ||
           p == AnimProperty::PositionY || p == AnimProperty::PositionZ;
}

}  // namespace

AnimClip& AnimClip::track(AnimProperty property, std::initializer_list<AnimKey> keys) {
    AnimTrack t{property, keys};
    // Stable, so keys sharing a time keep their given order and can form an instant jump to the
    // later one.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    tracks.push_back(std::move(t));
    return *this;
}

float AnimClip::length() const {
    float end = 0;
    // Reads only the last key, so tracks filled without track() must already be in time order.
    for (const auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    return end;
}

bool AnimClip::moves_transform() const {
    return std::any_of(tracks.begin(), tracks.end(),
                       [](const AnimTrack& t) { return is_transform(t.property); });
}

AnimPose AnimClip::sample(double seconds) const {
    const float end = length();
    double t = std::max(0.0, seconds);
    // A 2 s loop sampled at 4.5 s reads 0.5 s. The wrap uses the whole clip's length, so shorter
    // tracks hold their last key until the longest ends. A zero length would make fmod return NaN.
    if (loop && end > 0) t = std::fmod(t, double(end));
    const auto at = static_cast<float>(t);
    AnimPose pose;
    for (const auto& track : tracks) {
        const float v = value_at(track.keys, at);
        switch (track.property) {
            case AnimProperty::Scale:
                pose.scale = v;
                break;
            case AnimProperty::Alpha:
                // Overshooting easing can leave the 0 to 1 range, hence the clamp.
                pose.alpha = std::clamp(v, 0.0f, 1.0f);
                break;
            case AnimProperty::OffsetX:
                pose.offset.x = v;
                break;
            case AnimProperty::OffsetY:
                pose.offset.y = v;
                break;
            case AnimProperty::Rotation:
                pose.rotation = v;
                break;
            case AnimProperty::PositionX:
                pose.position.x = v;
                break;
            case AnimProperty::PositionY:
                pose.position.y = v;
                break;
            case AnimProperty::PositionZ:
                pose.position.z = v;
                break;
        }
    }
    return pose;
}

}  // namespace vm
