/*
 * Checks sound clips both as the tone and noise makers hand them back and as built straight from a
 * list of samples. The tests look at length, loudness and repeatability, then at the errors for
 * bad arguments, and last at how levels turn into 16-bit steps. They share only the peak helper,
 * so their order does not matter.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vm {
namespace {

float peak(const AudioClip& clip) {
    float p = 0;
    for (float s : clip.samples())
        p = std::max(p, std::abs(s));
    return p;
}

TEST(AudioClip, ToneHasTheLengthAndLoudnessAskedFor) {
    auto tone = make_tone("horn", 440, 0.5f, 0.25f);
    EXPECT_EQ(tone->name(), "horn");
    EXPECT_EQ(tone->sample_count(), 22050u);
    EXPECT_DOUBLE_EQ(tone->length_seconds(), 0.5);
    EXPECT_NEAR(peak(*tone), 0.25f, 1e-3f);
    // The fades keep both ends silent.
    EXPECT_EQ(tone->samples().front(), 0.0f);
    EXPECT_NEAR(tone->samples().back(), 0.0f, 1e-6f);
    // 440 Hz crosses zero upwards 220 times in half a second.
    int rising = 0;
    // The first sample is 0 and has nothing before it, so the tone's own start is not counted as a
    // crossing. That is one reason for the tolerance of 1.
    for (std::size_t i = 1; i < tone->sample_count(); ++i)
        if (tone->samples()[i - 1] < 0 && tone->samples()[i] >= 0) ++rising;
    EXPECT_NEAR(rising, 220, 1);
}

TEST(AudioClip, NoiseIsRepeatableBySeed) {
    auto a = make_noise("rain", 0.1f, 0.3f, 7);
    auto b = make_noise("rain", 0.1f, 0.3f, 7);
    auto c = make_noise("rain", 0.1f, 0.3f, 8);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(a->samples(), c->samples());
    EXPECT_LE(peak(*a), 0.3f);
    // The floor matters as much as the ceiling: a silent clip would pass the check above.
    EXPECT_GT(peak(*a), 0.2f);
}

TEST(AudioClip, EmptyClipIsAllowed) {
    EXPECT_EQ(make_tone("click", 1000, 0)->sample_count(), 0u);
}

TEST(AudioClip, BadArgumentsNameTheClip) {
    struct Case {
        float frequency, seconds, amplitude;
        const char* says;
    };
    // NAN compares false with any number, so a bare "less than zero" test on the duration would
    // let it through.
    for (const Case& c : {Case{440, -1, 0.5f, "duration"}, Case{440, NAN, 0.5f, "duration"},
                          Case{-5, 1, 0.5f, "frequency"}, Case{440, 1, 1.5f, "amplitude"}}) {
        try {
            make_tone("siren", c.frequency, c.seconds, c.amplitude);
            ADD_FAILURE() << "accepted " << c.says;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'siren'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(make_noise("wind", 1, -0.1f), std::invalid_argument);
    try {
        AudioClip("hum", {0.1f, NAN, 0.2f});
        ADD_FAILURE() << "accepted a sample that is not a number";
    } catch (const std::invalid_argument& e) {
        // Samples are counted from zero, so the second entry is reported as sample 1.
        EXPECT_NE(std::string(e.what()).find("'hum': sample 1"), std::string::npos) << e.what();
    }
}

TEST(AudioClip, LevelsAreKeptTo16BitsAndHeldWithinFullScale) {
    const AudioClip clip("steps", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -2.0f, 1e-6f, 3e-5f});
    // A level is scaled by 32768, rounded and held in range: 1.0 would give 32768 and becomes
    // 32767, while -1.0 fits exactly. 3e-5 gives 0.98 and rounds to 1; 1e-6 gives 0.03 and rounds
    // to 0.
    const std::vector<std::int16_t> want{0, 16384, -16384, 32767, -32768, 32767, -32768, 0, 1};
    EXPECT_EQ(clip.pcm(), want);
    EXPECT_FLOAT_EQ(clip.samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples()[4], -1.0f);
}

}  // namespace
}  // namespace vm
