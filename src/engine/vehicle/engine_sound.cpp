/*
 * Takes speed to pitch in three stateless steps: the gear and gas give target revs, the revs ease
 * towards them, and the eased revs set the pitch. The caller keeps the revs between calls.
 */
#include "engine/vehicle/engine_sound.h"

#include <algorithm>
#include <cmath>

namespace vm {

float target_revs(const EngineSoundTuning& tuning, float speed, float throttle, float rev_speed) {
    const float v = std::isfinite(speed) ? std::abs(speed) : 0.0f;
    float low = 0, floor = 0;
    float high = tuning.shift_speeds[0];
    // With the default tuning 5.5 m/s is halfway through second gear (3.5 to 7.5), so the revs are
    // 0.4 + 0.6 * 0.5 = 0.7 before load.
    for (int gear = 0; gear < 3 && v >= tuning.shift_speeds[gear]; ++gear) {
        low = tuning.shift_speeds[gear];
        high = gear + 1 < 3 ? tuning.shift_speeds[gear + 1] : std::max(rev_speed, low + 1);
        floor = tuning.shift_drop;
    }
    const float through_gear = std::clamp((v - low) / (high - low), 0.0f, 1.0f);
    const float load = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, 0.0f, 1.0f);
    return std::min(1.0f, floor + (1 - floor) * through_gear + tuning.load_revs * load);
}

float ease_revs(const EngineSoundTuning& tuning, float revs, float target, double seconds) {
    if (tuning.revs_seconds <= 0) return target;
    // The exponential makes the easing come out the same however the time is split into frames.
    const auto k = static_cast<float>(1 - std::exp(-seconds / tuning.revs_seconds));
    return revs + (target - revs) * k;
}

float pitch_at_revs(const EngineSoundTuning& tuning, float revs) {
    return tuning.idle_pitch +
           (tuning.max_pitch - tuning.idle_pitch) * std::clamp(revs, 0.0f, 1.0f);
}

}  // namespace vm
