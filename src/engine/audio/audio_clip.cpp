/*
 * Synthesises sound clips and stores them as 16-bit samples. make_tone() and make_noise() check
 * their arguments, fill a float buffer, fade its ends and pass it to the AudioClip constructor,
 * which rejects non-finite samples and converts the rest. samples() goes the other way, back to
 * floats.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace vm {

namespace {

// Ramps at both ends keep a clip from starting or stopping with a click.
constexpr double kFadeSeconds = 0.005;

// Shared by both generators and run before the buffer is allocated. NaN needs the isfinite test,
// since it compares false with every bound.
std::size_t checked_sample_count(const std::string& name, float seconds, float amplitude) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("audio clip '" + name + "': duration " +
                                    std::to_string(seconds) + " s is not a length of time");
    if (!std::isfinite(amplitude) || amplitude < 0 || amplitude > 1)
        throw std::invalid_argument("audio clip '" + name + "': amplitude " +
                                    std::to_string(amplitude) + " is outside [0, 1]");
    // Rounds to the nearest sample: 0.5 s gives 22050, and 0 s gives an empty clip.
    return static_cast<std::size_t>(std::llround(double(seconds) * AudioClip::kSampleRate));
}

void apply_fades(std::vector<float>& samples) {
    // 0.005 s at 44100 Hz is 220.5, cut to 220 samples. The cap at half the clip keeps the two
    // ramps from overlapping: 100 samples get 50 at each end.
    const std::size_t fade = std::min<std::size_t>(
        static_cast<std::size_t>(kFadeSeconds * AudioClip::kSampleRate), samples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        // The gain starts at 0, so the outermost samples become silent. Below two samples fade is
        // 0 and the loop, with its division, never runs.
        float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples)
    : name_(std::move(name)), pcm_(samples.size()) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i]))
            throw std::invalid_argument("audio clip '" + name_ + "': sample " + std::to_string(i) +
                                        " is not a number");
        // 0.5 is stored as 16384; 1 would round to 32768, one too many for 16 bits, and is held at
        // 32767.
        pcm_[i] = static_cast<std::int16_t>(
            std::clamp(std::lround(samples[i] * kFullScale), -32768L, 32767L));
    }
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(pcm_.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i)
        out[i] = static_cast<float>(pcm_[i]) / kFullScale;
    return out;
}

AudioClipRef make_tone(std::string name, float frequency, float seconds, float amplitude) {
    if (!std::isfinite(frequency) || frequency < 0)
        throw std::invalid_argument("audio clip '" + name + "': frequency " +
                                    std::to_string(frequency) + " Hz is not a frequency");
    std::vector<float> samples(checked_sample_count(name, seconds, amplitude));
    // Phase advance per sample in radians; at 441 Hz a cycle takes 100 samples. Multiplying by the
    // index in double avoids adding up rounding errors.
    const double step = 2.0 * std::numbers::pi * frequency / AudioClip::kSampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
    apply_fades(samples);
    return std::make_shared<const AudioClip>(std::move(name), samples);
}

AudioClipRef make_noise(std::string name, float seconds, float amplitude, std::uint32_t seed) {
    std::vector<float> samples(checked_sample_count(name, seconds, amplitude));
    // This generator cannot run from a zero state, so seeds 0 and 1 give the same noise.
    std::minstd_rand random(seed == 0 ? 1 : seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    for (float& s : samples)
        s = amplitude * uniform(random);
    apply_fades(samples);
    return std::make_shared<const AudioClip>(std::move(name), samples);
}

}  // namespace vm
