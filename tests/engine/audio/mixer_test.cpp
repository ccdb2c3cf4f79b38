/*
 * Drives the mixer by hand, with no device and no second thread. A test publishes a list of voices
 * through the exchange, asks for some frames and compares the samples that come out. The list says
 * what should be playing, while the mixer keeps a cursor of its own for each play id, so output
 * depends on the earlier calls as well as the latest list. Clips are ramps or constant levels,
 * which makes the cursor and the gain readable from the output.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/voice_exchange.h"

namespace vm {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

// The level of `steps` of a clip's 16-bit samples.
float level(double steps) {
    // Whole numbers of steps come through the clip's 16-bit rounding unchanged, which lets the
    // tests compare levels closely.
    return static_cast<float>(steps / AudioClip::kFullScale);
}

// Sample i of the clip is (i + 1) x `step` 16-bit steps: every output
// sample says which clip sample it came from.
AudioClipRef ramp(std::size_t length, int step = 16) {
    // Length times step must stay within 32767, or the top of the ramp is held flat and no longer
    // tells positions apart. 2000 samples at 16 steps reach 32000.
    std::vector<float> s(length);
    for (std::size_t i = 0; i < length; ++i)
        s[i] = level(static_cast<double>(i + 1) * step);
    return std::make_shared<const AudioClip>("ramp", s);
}

AudioClipRef constant(std::size_t length, float value = 0.5f) {
    return std::make_shared<const AudioClip>("dc", std::vector<float>(length, value));
}

struct MixerTest : ::testing::Test {
    VoiceExchange exchange;
    Mixer mixer{exchange, kRate};

    // Mixes `frames` and returns the left channel, checking that the right
    // one is the same.
    std::vector<float> mix(int frames) {
        // Left and right samples alternate, so each frame takes two floats.
        std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
        mixer.mix(stereo.data(), frames);
        std::vector<float> left(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f) {
            left[static_cast<std::size_t>(f)] = stereo[2 * static_cast<std::size_t>(f)];
            EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]) << "frame " << f;
        }
        return left;
    }
    // Voices are written as play id, clip, position, gain, pitch and whether they loop. A list
    // replaces the one before it: an id left out is a voice that has gone.
    void publish(std::vector<Voice> voices) { exchange.publish(voices); }
};

TEST_F(MixerTest, CursorsAreSampleAccurateAcrossBuffersAndSurviveOtherVoicesComingAndGoing) {
    const AudioClipRef clip = ramp(2000);
    publish({{1, clip, 0, 1, 1, false}});
    std::vector<float> out = mix(100);
    // Another voice joins and leaves; the first one's cursor runs on.
    publish({{1, clip, 0.5, 1, 1, false}, {2, constant(4000, 0.0f), 0, 1, 1, false}});
    // Only 100 frames have been played, yet the new list gives voice 1 a position of 0.5.
    // Following it would break the ramp. Voice 2 is all zeros, so it joins without changing the
    // sum.
    const std::vector<float> more = mix(157);
    out.insert(out.end(), more.begin(), more.end());
    publish({{1, clip, 0.9, 1, 1, false}});
    const std::vector<float> rest = mix(300);
    out.insert(out.end(), rest.begin(), rest.end());
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], level(static_cast<double>(i + 1) * 16))
            << "sample " << i << ": the game's later positions do not move a playing cursor";
}

TEST_F(MixerTest, ALoopWrapsToItsStartAndAOneShotEndsWithoutStartingAgain) {
    publish({{1, ramp(10), 0, 1, 1, true}, {2, constant(5, 0.25f), 0, 1, 1, false}});
    // The loop goes round two and a half times: frame 12 reads clip sample 2, worth 3 x 16 steps.
    // The one-shot adds its 0.25 to the first five frames only.
    std::vector<float> out = mix(25);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], level(static_cast<double>(i % 10 + 1) * 16) + (i < 5 ? 0.25f : 0))
            << "sample " << i;
    // The game, a frame behind, still lists the one-shot: it stays over.
    publish({{1, ramp(10), 0.1, 1, 1, true}, {2, constant(5, 0.25f), 0.0001, 1, 1, false}});
    // The list carries newly made clips under the old ids, and the loop still runs on from frame
    // 25, with clip sample 5. The id decides what is the same playback, not the clip object.
    out = mix(10);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], level(static_cast<double>((i + 25) % 10 + 1) * 16));
}

TEST_F(MixerTest, ARestartIsANewPlayIdFromTheBeginning) {
    // One step per sample, because 20000 samples at the default 16 would run far past full scale.
    const AudioClipRef clip = ramp(20000, 1);
    publish({{1, clip, 0, 1, 1, false}});
    mix(300);
    publish({{2, clip, 0, 1, 1, false}});
    // The first playback has read samples 0 to 299, so its next one is worth 301 steps. It is
    // still at full level in frame 0, where the new playback adds its first step.
    std::vector<float> out = mix(300);
    // The old playback fades out over 5 ms under the new one.
    EXPECT_NEAR(out[0], level(1) + level(301), 1e-7);
    // 5 ms at 44100 Hz is 220.5 samples, cut to 220. The check starts one sample later to allow
    // for the rounding.
    const std::size_t fade = static_cast<std::size_t>(Mixer::kFadeSeconds * kRate);
    for (std::size_t i = fade + 1; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], level(static_cast<double>(i + 1))) << "sample " << i;
}

TEST_F(MixerTest, AVoiceThatLeavesFadesOutQuicklyAndOneAtItsEndPlaysOut) {
    const int fade = static_cast<int>(Mixer::kFadeSeconds * kRate);
    publish(
        {{1, constant(kRate, 0.5f), 0, 1, 1, true}, {2, constant(1000, 0.25f), 0, 1, 1, false}});
    // Leaves the one-shot 100 of its 1000 samples, fewer than the fade of 220, while the loop has
    // no end to reach and must be faded.
    mix(900);
    publish({});
    std::vector<float> out = mix(fade + 200);
    EXPECT_NEAR(out[0], 0.75f, 0.01f);
    for (int i = 1; i < fade; ++i)
        ASSERT_LE(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i - 1)] + 1e-6f)
            << "the loop's level falls smoothly";
    // The one-shot had 100 samples left: it finishes at full level.
    EXPECT_NEAR(out[99], 0.25f * 1.0f + 0.5f * (1 - 100.0f / fade), 0.01f);
    // Past the end of both the fade and the one-shot, so the output is exactly zero and neither
    // voice still takes up a place.
    EXPECT_EQ(out[100 + fade], 0.0f);
    EXPECT_EQ(mixer.voice_count(), 0);
}

TEST_F(MixerTest, JoiningMidClipFadesInAndGainChangesGlideOverOneBuffer) {
    publish({{1, constant(kRate, 0.5f), 0.25, 1, 1, true}});
    std::vector<float> out = mix(512);
    EXPECT_LT(out[0], 0.01f) << "joined in the middle: no click";
    EXPECT_FLOAT_EQ(out[511], 0.5f);
    // The gain halves over the 512 frames of the next buffer. Halfway, at frame 256, it is 0.75,
    // and 0.75 x 0.5 gives 0.375. Each frame moves by about 0.0005, well under the limit of 0.001
    // below.
    publish({{1, constant(kRate, 0.5f), 0.26, 0.5f, 1, true}});
    out = mix(512);
    EXPECT_NEAR(out[0], 0.5f, 0.001f);
    EXPECT_NEAR(out[256], 0.375f, 0.002f);
    for (std::size_t i = 1; i < out.size(); ++i)
        ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.001f);
    EXPECT_FLOAT_EQ(mix(10)[0], 0.25f);
}

TEST_F(MixerTest, PitchScalesTheRateAtWhichTheClipIsRead) {
    // At 48 kHz a clip at pitch 1 still plays at its own rate.
    struct Case {
        float pitch;
        int device_rate;
        double clip_samples_per_frame;
    };
    for (const Case c : {Case{1, kRate, 1.0}, Case{2, kRate, 2.0}, Case{0.5f, kRate, 0.5},
                         Case{1, 48000, 44100.0 / 48000}}) {
        VoiceExchange e;
        Mixer m(e, c.device_rate);
        std::vector<Voice> voices{{1, ramp(4000, 8), 0, 1, c.pitch, false}};
        e.publish(voices);
        std::vector<float> stereo(2 * 1000);
        // At 48 kHz frame 999 reads position 917.83, between two samples 8 steps apart. Taking the
        // nearest one would be off by 1.35 steps, more than the 0.8 allowed. At pitch 2 the
        // position is 1998, still inside the 4000 samples.
        m.mix(stereo.data(), 1000);
        // Interpolated between neighbours, frame f reads clip position
        // f x samples per frame, whose ramp value is (position + 1) x 8 steps.
        EXPECT_NEAR(stereo[2 * 999], level((999 * c.clip_samples_per_frame + 1) * 8), level(0.8))
            << "pitch " << c.pitch << " at " << c.device_rate << " Hz";
    }
}

TEST_F(MixerTest, ZeroGainIsExactSilenceAndLoudMixesStayWithinFullScale) {
    std::vector<Voice> voices;
    for (std::uint64_t id = 1; id <= 8; ++id)
        voices.push_back({id, constant(kRate, 0.9f), 0, 0.0f, 1, true});
    publish(voices);
    for (float s : mix(512))
        ASSERT_EQ(s, 0.0f);
    for (Voice& v : voices)
        v.gain = 1;
    publish(voices);
    // This buffer is thrown away because the gain is still gliding from 0 to 1 in it. In the next
    // one the eight voices add up to 7.2 before the mixer brings them within full scale.
    mix(512);
    for (float s : mix(512)) {
        ASSERT_LE(s, 1.0f);
        ASSERT_GT(s, 0.95f) << "bent towards full scale, not cut to the knee";
    }
}

TEST_F(MixerTest, VoicesBeyondTheLimitAreLeftOutNotOverwritten) {
    std::vector<Voice> voices;
    // The voices are only 32 steps loud each, so that a full set adds up in a straight line and
    // the sum tells how many were mixed.
    for (std::uint64_t id = 1; id <= Mixer::kMaxVoices + 5; ++id)
        voices.push_back({id, constant(kRate, level(32)), 0, 1, 1, true});
    publish(voices);
    const std::vector<float> out = mix(64);
    EXPECT_EQ(mixer.voice_count(), Mixer::kMaxVoices);
    EXPECT_NEAR(out[10], level(32) * Mixer::kMaxVoices, 1e-4);
}

}  // namespace
}  // namespace vm
