#pragma once
// A sound asset: mono samples at 44100 Hz in [-1, 1], kept as 16-bit
// samples (half the memory of floats, and the device's own depth: the
// mixer reads them as they are). Clips are shared, like materials: several
// sources may play one. The game ships no sound files; its clips are
// synthesised from tones and noise when a scene is built.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vm {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // samples per second
    // A stored sample per unit of level: level x = round(x * kFullScale),
    // held within the 16-bit range (so 1 is stored as 32767).
    static constexpr float kFullScale = 32768;

    // `samples` are levels in [-1, 1]; what lies beyond is held at the ends.
    // Throws std::invalid_argument naming the clip for a sample that is not
    // a number (NaN or infinite).
    AudioClip(std::string name, const std::vector<float>& samples);

    const std::string& name() const { return name_; }
    // The stored samples, as the mixer reads them.
    const std::vector<std::int16_t>& pcm() const { return pcm_; }
    // The levels again (a copy, for checks and tools).
    std::vector<float> samples() const;
    std::size_t sample_count() const { return pcm_.size(); }
    double length_seconds() const { return static_cast<double>(pcm_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A sine tone of `frequency` Hz lasting `seconds`, peak `amplitude` (0 to 1).
// Throws std::invalid_argument naming the clip for a negative or non-finite
// duration, a negative frequency or an amplitude outside [0, 1].
AudioClipRef make_tone(std::string name, float frequency, float seconds, float amplitude = 0.5f);
// White noise lasting `seconds`, peak `amplitude`; the same seed gives the
// same samples. The same argument checks as make_tone.
AudioClipRef make_noise(std::string name, float seconds, float amplitude = 0.3f,
                        std::uint32_t seed = 1);

}  // namespace vm
