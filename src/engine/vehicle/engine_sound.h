#pragma once
// How a vehicle's engine sounds as it drives: an automatic gearbox shifts up
// at fixed speeds, the revs climb through each gear and drop back at each
// shift, and the pitch of the engine loop follows the revs. How loud it is
// follows the two engine-sound volumes the game sets on the controller.

namespace vm {

struct EngineSoundTuning {
    // The volumes the game sets (0.056 idling, 0.019 at speed) are small
    // next to the rest of the mix, whose sounds play at their own level: the
    // engine plays at volume x gain, which puts it at idle level with the
    // jingles and under them at speed.
    float gain = 8;
    // Pitch of the loop: 1 is the loop as made, an idle of 720 rpm.
    float idle_pitch = 1;
    float max_pitch = 2.3f;  // at the governed maximum, about 1650 rpm
    // Speeds (m/s) at which the gearbox shifts up from gears 1, 2 and 3;
    // the fourth runs to the vehicle's rev_speed.
    float shift_speeds[3] = {3.5f, 7.5f, 12};
    // Revs (0 idle, 1 maximum) just after an upshift.
    float shift_drop = 0.4f;
    // Revs that the gas pedal adds: an engine pulling sounds higher than one
    // coasting at the same speed.
    float load_revs = 0.12f;
    // Seconds for the revs to cover about two thirds of a change.
    float revs_seconds = 0.15f;
};

// The revs (0 to 1) that the gearbox gives at `speed` m/s (either way) with
// the gas held by `throttle` (0 to 1); the top gear reaches 1 at `rev_speed`.
float target_revs(const EngineSoundTuning& tuning, float speed, float throttle, float rev_speed);
// `revs` moved towards `target` over `seconds`, as a heavy engine follows.
float ease_revs(const EngineSoundTuning& tuning, float revs, float target, double seconds);
// The loop's playback pitch at `revs`.
float pitch_at_revs(const EngineSoundTuning& tuning, float revs);

}  // namespace vm
