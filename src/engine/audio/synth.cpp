/*
 * Makes sound from arithmetic: noise sources and filters yield one sample per call, envelopes give
 * a level for a time, and the buffer functions mix, level, echo or loop whole renderings. Noise
 * and Biquad carry state from call to call, so the order of calls shapes the result, and each
 * signal needs a filter of its own. The usual path is to fill a Buffer sample by sample, pass it
 * through finished_in_room() or make_loop(), and wrap it with to_clip().
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vm::synth {

// ---------------------------------------------------------------- noise

float Noise::white() {
    // xorshift32: fast, and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to -1 to 1. The state must not be zero, because the shifts would keep
    // it there.
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

float Noise::pink() {
    // Paul Kellet's economy filter bank: within 0.05 dB of -3 dB/octave
    // above 10 Hz.
    const float w = white();
    p_[0] = 0.99886f * p_[0] + w * 0.0555179f;
    p_[1] = 0.99332f * p_[1] + w * 0.0750759f;
    p_[2] = 0.96900f * p_[2] + w * 0.1538520f;
    p_[3] = 0.86650f * p_[3] + w * 0.3104856f;
    p_[4] = 0.55000f * p_[4] + w * 0.5329522f;
    p_[5] = -0.7616f * p_[5] - w * 0.0168980f;
    const float out = p_[0] + p_[1] + p_[2] + p_[3] + p_[4] + p_[5] + p_[6] + w * 0.5362f;
    // Stored after the sum, so this term is heard one call later.
    p_[6] = w * 0.115926f;
    return out * 0.11f;
}

float Noise::brown() {
    // Leaky so that it wanders without drifting off.
    brown_ = 0.996f * brown_ + 0.06f * white();
    // A step's weight falls to about 1/e after 250 calls. The sum can't pass 0.06 / 0.004 = 15 and
    // mostly stays far below that.
    return brown_;
}

// Takes one white() step, so a call here also shifts the noise that follows from the same source.
double Noise::uniform(double lo, double hi) {
    return lo + (hi - lo) * (0.5 + 0.5 * static_cast<double>(white()));
}

// ---------------------------------------------------------------- filters

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here saves process() a division per sample. The filter's memory is left
    // alone, so a cutoff can be moved in mid-sound.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

void Biquad::set_lowpass(double hz, double q) {
    // The clamp keeps w between 0 and pi, where the sine is positive, so alpha is too for a
    // positive q and the filter stays stable.
    const double w = kTau * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::lowpass(double hz, double q) {
    Biquad f;
    f.set_lowpass(hz, q);
    return f;
}

Biquad Biquad::highpass(double hz, double q) {
    const double w = kTau * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Biquad f;
    // The b terms add up to zero, so a constant offset is removed completely.
    f.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad Biquad::bandpass(double hz, double q) {
    const double w = kTau * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Biquad f;
    // The gain at hz is 1 whatever q is; a higher q just narrows the band.
    f.set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

float Biquad::process(float x) {
    // Transposed direct form II: well behaved in float.
    const float y = b0_ * x + z1_;
    // z1_ needs the old z2_, so these two updates can't be swapped.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

// ---------------------------------------------------------------- envelopes

float strike(double t, double attack, double tau) {
    // Zero before the start lets callers pass t - at for a later strike. With attack 0.002 and tau
    // 0.09, the level is 0.5 at 0.001 s and about 0.37 at 0.092 s.
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

float adsr(double t, double attack, double decay, double sustain, double release, double length) {
    if (t < 0) return 0;
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1 - (1 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    // length counts from the start, attack and decay included, and the release comes after it.
    // With sustain 0.85, length 1 and release 0.04, the level at 1.02 s is 0.425.
    if (t > length) level *= std::max(0.0, 1 - (t - length) / release);
    return static_cast<float>(level);
}

// ---------------------------------------------------------------- buffers

void mix_into(Buffer& into, const Buffer& source, double at_seconds, float gain) {
    const std::size_t start = samples_for(at_seconds);
    // The target grows to hold a late source, so a caller that needs a fixed length has to cut it
    // afterwards.
    if (into.size() < start + source.size()) into.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        into[start + i] += gain * source[i];
}

void normalise(Buffer& samples, float peak) {
    float largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    // Silent or empty input stays as it is, since there is no peak to divide by.
    if (largest <= 0) return;
    const float k = peak / largest;
    for (float& s : samples)
        s *= k;
}

float rms(const Buffer& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void set_rms(Buffer& samples, float target_rms, float max_peak) {
    const float now = rms(samples);
    if (now <= 0) return;
    float k = target_rms / now;
    float largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    // The peak limit wins over the loudness: with rms 0.1, peak 0.8, target 0.2 and limit 0.9, k
    // drops from 2 to 1.125 and the rms ends at 0.1125.
    if (largest * k > max_peak) k = max_peak / largest;
    for (float& s : samples)
        s *= k;
}

void fade_edges(Buffer& samples, double seconds) {
    // At most half the buffer, so that the two ramps never overlap.
    const std::size_t fade = std::min(samples_for(seconds), samples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

Buffer with_room(const Buffer& dry, double decay_seconds, float wet) {
    // Four damped feedback combs in parallel, then two all-passes in series
    // (the classic Schroeder room). Delays are mutually prime so that the
    // echoes do not pile up into a tone.
    static constexpr int kCombs[] = {1557, 1617, 1491, 1422};
    static constexpr int kAllpasses[] = {556, 341};
    const std::size_t length = dry.size() + samples_for(decay_seconds);
    Buffer out(length, 0.0f);
    for (int delay : kCombs) {
        // Each pass round the line loses its share of the 60 dB. If the decay lasts ten delays,
        // feedback is 10^-0.3, about 0.5, and ten passes leave a thousandth. decay_seconds must be
        // above zero.
        const float feedback = static_cast<float>(
            std::pow(10.0, -3.0 * delay / (decay_seconds * kRate)));  // -60 dB at decay
        Buffer line(static_cast<std::size_t>(delay), 0.0f);
        float damp = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const float x = i < dry.size() ? dry[i] : 0.0f;
            // Read before it is overwritten, this is the sample written one full delay ago.
            const float y = line[at];
            damp = 0.7f * y + 0.3f * damp;  // highs die first, as in a real room
            line[at] = x + feedback * damp;
            at = at + 1 == line.size() ? 0 : at + 1;
            out[i] += y * 0.25f;
        }
    }
    for (int delay : kAllpasses) {
        Buffer line(static_cast<std::size_t>(delay), 0.0f);
        std::size_t at = 0;
        for (float& s : out) {
            const float buffered = line[at];
            line[at] = s + 0.5f * buffered;
            // Uses the value just stored; with the same 0.5 in both lines, the stage smears echoes
            // in time but leaves the level of every frequency unchanged.
            s = buffered - 0.5f * line[at];
            at = at + 1 == line.size() ? 0 : at + 1;
        }
    }
    // wet scales the echoes alone; the dry sound keeps its full level.
    for (std::size_t i = 0; i < length; ++i)
        out[i] = wet * out[i] + (i < dry.size() ? dry[i] : 0.0f);
    return out;
}

Buffer finished_in_room(const Buffer& dry, double decay_seconds, float wet, float peak) {
    Buffer out = with_room(dry, decay_seconds, wet);
    // Short enough to keep a strike's attack.
    fade_edges(out, 0.003);
    // Last, so that the peak holds whatever the room and the fades did to the level.
    normalise(out, peak);
    return out;
}

Buffer make_loop(const Buffer& rendered, double loop_seconds, double crossfade_seconds) {
    const std::size_t loop = samples_for(loop_seconds);
    const std::size_t fade = samples_for(crossfade_seconds);
    // The crossfade reads rendered up to loop + fade and writes out up to fade, so both must be
    // long enough.
    if (loop == 0 || fade > loop || rendered.size() < loop + fade)
        throw std::invalid_argument("make_loop: " + std::to_string(rendered.size()) +
                                    " samples cannot make a loop of " + std::to_string(loop) +
                                    " with a crossfade of " + std::to_string(fade));
    Buffer out(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loop));
    // Sample loop + i follows sample loop - 1 without a seam; fading it
    // into sample i makes the end flow into the start the same way.
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        // Sine and cosine keep the summed power constant for unrelated signals such as noise:
        // halfway, both gains are about 0.71.
        const float in = static_cast<float>(std::sin(x * kTau / 4));
        const float over = static_cast<float>(std::cos(x * kTau / 4));
        out[i] = in * rendered[i] + over * rendered[loop + i];
    }
    return out;
}

AudioClipRef to_clip(std::string name, Buffer samples) {
    return std::make_shared<const AudioClip>(std::move(name), samples);
}

}  // namespace vm::synth
