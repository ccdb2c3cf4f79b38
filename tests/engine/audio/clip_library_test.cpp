/*
 * Holds the library of ready-made clips to the rules that playback relies on. One test walks the
 * full list of names for level and clean ends, and another goes through the table of loops to
 * check that the end of each runs into its start. The rest cover the engine loop's high
 * frequencies, repeatable recipes and the error for an unknown name. A loop missing from the table
 * is treated as a one-shot and must then start and end in silence.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/clip_recipes.h"
#include "engine/audio/synth.h"

namespace vm {
namespace {

// The clips that loop; `steady` ones play without a pause in them.
struct LoopCase {
    std::string_view name;
    bool steady;
};
// A clip with pauses may well be silent at its ends, so it skips the level check there but still
// has to pass the seam check.
constexpr LoopCase kLoops[] = {
    {"engine_loop", true},      {"reverse_beeper", false}, {"rain", true},
    {"city_ambience", true},    {"night_ambience", true},  {"park_ambience", true},
    {"harbour_ambience", true}, {"crossing_bell", false}};

bool is_loop(std::string_view name) {
    for (const LoopCase& c : kLoops)
        if (c.name == name) return true;
    return false;
}

// The root mean square of a stretch of samples. The stretch must lie inside the vector and hold at
// least one sample, as there is no range check and the sum is divided by the count.
float rms_of(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(ClipLibraryTest, EveryClipIsAudibleWithinFullScaleAndStartsAndEndsWithoutAClick) {
    clips::preload();
    std::set<std::string_view> seen;
    for (std::string_view name : clips::names()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        const AudioClipRef clip = clips::by_name(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        const std::vector<float> s = clip->samples();
        ASSERT_GT(clip->length_seconds(), 0.04);
        float peak = 0;
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::abs(x));
        }
        EXPECT_LE(peak, 0.92f);
        EXPECT_GE(peak, 0.05f);
        // Loops are exempt because their ends meet each other, not silence; fading them would
        // leave a gap on each round.
        if (!is_loop(name)) {
            EXPECT_LT(std::abs(s.front()), 1e-3f);
            EXPECT_LT(std::abs(s.back()), 1e-3f);
        }
    }
    // The total is fixed so that a clip dropping out of the list is noticed; it has to change when
    // a clip is added or removed.
    EXPECT_EQ(seen.size(), 26u);
}

TEST(ClipLibraryTest, LoopsRunOnAcrossTheirSeam) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(std::string(c.name));
        const std::vector<float> s = clips::by_name(c.name)->samples();
        // The step from the last sample to the first is no bigger than the
        // clip's own steps usually are.
        double steps = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            steps += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        // The root mean square of the steps between neighbours, of which there is one fewer than
        // there are samples.
        const double typical = std::sqrt(steps / static_cast<double>(s.size() - 1));
        EXPECT_LE(std::abs(s.front() - s.back()), 4 * typical + 1e-4);
        if (!c.steady) continue;
        // And no dip in level around it: a loop is not faded at its ends.
        const std::size_t edge = synth::samples_for(0.05);
        const float whole = rms_of(s, 0, s.size());
        EXPECT_GT(rms_of(s, 0, edge), 0.4f * whole);
        EXPECT_GT(rms_of(s, s.size() - edge, edge), 0.4f * whole);
    }
}

TEST(ClipLibraryTest, TheEngineLoopLeavesRoomToBeRaisedInPitch) {
    // Played up to 2.3 times faster, anything above about 8 kHz would fold
    // back from the top of the device's range as a hiss.
    const std::vector<float> s = clips::engine_loop()->samples();
    // The filter carries state from sample to sample, so the clip is fed through in order. What is
    // left above 8 kHz must be under a hundredth of the whole level, which is 40 dB down.
    synth::Biquad high = synth::Biquad::highpass(8000);
    std::vector<float> top(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        top[i] = high.process(s[i]);
    EXPECT_LT(rms_of(top, 0, top.size()), 0.01f * rms_of(s, 0, s.size()));
}

TEST(ClipLibraryTest, ClipsComeOutTheSameOnEveryRun) {
    // Runs the recipe afresh and compares it with the library's clip, so a recipe that drew on
    // changing random numbers would fail here.
    EXPECT_EQ(AudioClip("rain", clips::recipe::rain()).pcm(), clips::rain()->pcm());
    EXPECT_EQ(AudioClip("dog_bark", clips::recipe::dog_bark()).pcm(), clips::dog_bark()->pcm());
    // Compares the two references, not the samples: both calls must lead to the same clip object.
    EXPECT_EQ(clips::engine_loop(), clips::by_name("engine_loop")) << "made once, shared";
}

TEST(ClipLibraryTest, AnUnknownNameIsAnErrorThatListsTheClips) {
    try {
        // One letter short of a real name, so a lookup that accepted a prefix would fail the test.
        clips::by_name("church_bell");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("no sound clip named 'church_bell'"), std::string::npos) << what;
        EXPECT_NE(what.find("church_bells, dog_bark"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace vm
