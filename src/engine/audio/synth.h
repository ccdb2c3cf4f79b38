#pragma once
// Building blocks for the clips the game synthesises at start-up: noise,
// filters, envelopes, a small room and the making of seamless loops. All of
// it works on mono buffers at AudioClip::kSampleRate, on the thread that
// builds the clip; none of it runs on the audio thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vm::synth {

using Buffer = std::vector<float>;

inline constexpr double kRate = AudioClip::kSampleRate;  // samples per second
inline constexpr double kTau = 6.283185307179586;

inline std::size_t samples_for(double seconds) {
    return seconds > 0 ? static_cast<std::size_t>(seconds * kRate + 0.5) : 0;
}
inline double time_of(std::size_t sample) {
    return static_cast<double>(sample) / kRate;
}

// Deterministic noise: the same seed gives the same sound on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    // Uniform in [-1, 1].
    float white();
    // Falls by about 3 dB an octave: rain and wind sound natural in it.
    float pink();
    // Falls by about 6 dB an octave: distant rumble.
    float brown();
    // Uniform in [lo, hi).
    double uniform(double lo, double hi);

private:
    std::uint32_t state_;
    float p_[7] = {};
    float brown_ = 0;
};

// A second-order filter (the usual audio-cookbook forms). Frequencies in Hz.
class Biquad {
public:
    static Biquad lowpass(double hz, double q = 0.7071);
    static Biquad highpass(double hz, double q = 0.7071);
    // Unit gain at `hz`; a higher q is a narrower band.
    static Biquad bandpass(double hz, double q);

    // Keeps the filter's state, so that a sweep has no clicks.
    void set_lowpass(double hz, double q = 0.7071);
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

// A linear rise over `attack` seconds, then an exponential fall with time
// constant `tau` seconds (the level is 1/e after tau).
float strike(double t, double attack, double tau);
// Attack, decay to `sustain`, hold until `length`, then release; seconds.
float adsr(double t, double attack, double decay, double sustain, double release, double length);

// Adds `source` into `into` from `at_seconds` on, scaled by `gain`; grows
// `into` when the source runs past its end.
void mix_into(Buffer& into, const Buffer& source, double at_seconds, float gain = 1);
// Scales so that the largest magnitude is `peak` (a silent buffer stays so).
void normalise(Buffer& samples, float peak);
// Root mean square of the samples (0 for none).
float rms(const Buffer& samples);
// Scales to the loudness `target_rms` (beds of sound that play for long:
// rain, ambience), then lower if a peak would pass `max_peak`.
void set_rms(Buffer& samples, float target_rms, float max_peak);
// Linear ramps over the first and last `seconds`: no click at either end.
void fade_edges(Buffer& samples, double seconds);
// The sound in a room: a few early echoes and a smooth tail of about
// `decay_seconds`, mixed at `wet` under the dry sound. The result is longer
// than the input by the tail.
Buffer with_room(const Buffer& dry, double decay_seconds, float wet);
// How most one-shot clips end: `dry` in a room (as with_room), faded at
// both ends and scaled to `peak`.
Buffer finished_in_room(const Buffer& dry, double decay_seconds, float wet, float peak);
// A seamless loop of `loop_seconds` taken from `rendered`, which must be
// longer by at least `crossfade_seconds`: the overhang is faded into the
// start with equal power, so that playing the result end to start has no
// seam.
Buffer make_loop(const Buffer& rendered, double loop_seconds, double crossfade_seconds);

// The clip that the game plays, from finished samples.
AudioClipRef to_clip(std::string name, Buffer samples);

}  // namespace vm::synth
