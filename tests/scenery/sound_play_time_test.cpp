#include "scenery/sound_play_time.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "support/fields.h"
#include "support/log_checks.h"
#include "support/scene_test.h"

namespace vm::scenery {
namespace {

using test::kFrame;

struct SoundPlayTimeTest : test::SceneTest {
    SceneObject* birds = nullptr;
    AudioSource* source = nullptr;
    Handle<SoundPlayTime> timed;
    AudioClipRef chirp = make_tone("chirp", 2000, 0.3f);

    void SetUp() override { world.add_system(std::make_shared<AudioSystem>()); }

    void build(bool play_on_awake, bool loop_check, float wait, float loop_wait,
               bool with_source = true) {
        load([&](Scene& s) {
            birds = &s.create("Birds");
            // Authored to play on activation; the behaviour decides at its start.
            if (with_source) source = &birds->add<AudioSource>();
            auto& b = birds->add<SoundPlayTime>();
            b.playOnAwake = play_on_awake;
            b.loopCheck = loop_check;
            b.waitTime = wait;
            b.loopWaitTime = loop_wait;
            b.sound01 = chirp;
            timed = b.handle_as<SoundPlayTime>();
        });
    }
    // Game times at which the clip started, over `seconds` of frames.
    std::vector<double> play_times(double seconds) {
        std::vector<double> times;
        int seen = 0;
        auto note = [&] {
            for (; seen < source->play_count(); ++seen)
                times.push_back(source->last_start_time());
        };
        note();
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            world.step(kFrame);
            note();
        }
        return times;
    }
};

TEST_F(SoundPlayTimeTest, PlayTimesFollowTheTwoFlags) {
    struct Case {
        bool play_on_awake, loop_check;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{true, false, {0}}, Case{true, true, {0, 3, 6}},
                          Case{false, false, {1}}, Case{false, true, {1, 4, 7}}}) {
        SCOPED_TRACE(testing::Message()
                     << "playOnAwake " << c.play_on_awake << ", loopCheck " << c.loop_check);
        build(c.play_on_awake, c.loop_check, 1, 3);
        const double t0 = world.clock().time();
        auto times = play_times(8);
        ASSERT_EQ(times.size(), c.expected.size());
        // Times are summed from 32-bit frame times and a countdown's overshoot
        // is not carried over, so each play may come a frame later than the last.
        for (std::size_t i = 0; i < times.size(); ++i) {
            EXPECT_GE(times[i] - t0, c.expected[i] - 1e-6) << "play " << i;
            EXPECT_LE(times[i] - t0, c.expected[i] + (i + 1.5) * kFrame) << "play " << i;
        }
        EXPECT_EQ(source->clip, chirp);
        // Only a behaviour that loops is still there.
        EXPECT_EQ(timed.alive(), c.loop_check);
    }
}

TEST_F(SoundPlayTimeTest, StartSetsTheSourcesOwnPlayOnAwake) {
    build(false, true, 10, 3);
    EXPECT_FALSE(source->play_on_awake);
    birds->set_active(false);
    run(1);
    birds->set_active(true);
    run(1);
    EXPECT_EQ(source->play_count(), 0);
}

TEST_F(SoundPlayTimeTest, ZeroIntervalRestartsTheClipEveryFrameOnceTheWaitIsOver) {
    build(false, true, 0.5f, 0);
    run(29);
    EXPECT_EQ(source->play_count(), 0);
    run(2);
    const int first = source->play_count();
    EXPECT_GE(first, 1);
    run(20);
    EXPECT_EQ(source->play_count(), first + 20);
    EXPECT_NEAR(source->position(), 0, 1e-9);
}

TEST_F(SoundPlayTimeTest, AfterItsSinglePlayTheBehaviourIsGone) {
    build(false, false, 1, 3);
    run(62);
    ASSERT_EQ(source->play_count(), 1);
    EXPECT_FALSE(timed.alive());
    EXPECT_EQ(birds->try_get<SoundPlayTime>(), nullptr);
    // Nothing is left to play it again, also across a reactivation.
    birds->set_active(false);
    run(1);
    birds->set_active(true);
    run(300);
    EXPECT_EQ(source->play_count(), 1);
}

TEST_F(SoundPlayTimeTest, WithoutAudioSourceEveryPlayStepIsAnError) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    build(false, true, 0.1f, 0.5f, false);
    EXPECT_TRUE(sink->contains(LogLevel::Error, "start failed: /Birds has no AudioSource"));
    sink->clear();
    run(3);
    EXPECT_TRUE(test::reported(*sink).empty());
    run(60);
    // The countdown was set to 0.5 s before the failing step, so plays fall due
    // from 0.5 s on, and each due play fails.
    EXPECT_TRUE(sink->contains(LogLevel::Error, "update failed: /Birds has no AudioSource"));
    EXPECT_TRUE(timed.alive());
}

}  // namespace
}  // namespace vm::scenery
