/*
 * Steps a scene frame by frame with an AudioSystem in its world and checks which sources play,
 * from which position, and what voices come of it. The fixture adds the system before a scene is
 * loaded; a test then calls build, changes activity, volume or pitch, and calls run so that the
 * system can react. Results are read from the source itself or from the system's voice list, and
 * one test takes the list from an exchange instead. The master volume is shared beyond a single
 * test, so tests that set it put the earlier value back.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/master_volume.h"
#include "engine/audio/voice_exchange.h"
#include "engine/core/scene_object.h"
#include "support/scene_test.h"

namespace vm {
namespace {

using test::kFrame;

struct AudioSystemTest : test::SceneTest {
    std::shared_ptr<AudioSystem> audio = std::make_shared<AudioSystem>();
    SceneObject* parent = nullptr;
    SceneObject* sound = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override { world.add_system(audio); }
    // A sound object under `Parent`, authored inactive, with a 1 s clip.
    void build(bool play_on_awake = true, bool loop = false, bool active = false) {
        // Fills in the fixture's pointers while the scene is built, so they are null until a test
        // has called build.
        load([&](Scene& s) {
            parent = &s.create("Parent");
            sound = &parent->create_child("Horn");
            source = &sound->add<AudioSource>();
            source->clip = make_tone("horn", 440, 1.0f);
            source->play_on_awake = play_on_awake;
            source->loop = loop;
            sound->set_active(active);
        });
    }
};

TEST_F(AudioSystemTest, SoundObjectPlaysWhileItIsActive) {
    build();
    // Frames run while the object is inactive count towards the world's time but start nothing.
    run(3);
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(source->play_count(), 0);

    sound->set_active(true);
    run(1);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(source->play_count(), 1);
    // Three idle frames, then the one that notices the activation: the start is stamped with the
    // fourth frame's time.
    EXPECT_NEAR(source->last_start_time(), 4 * kFrame, 1e-9);
    run(12);
    // The starting frame leaves the position at 0, so the 12 frames after it give exactly 12 x
    // kFrame.
    EXPECT_NEAR(source->position(), 12 * kFrame, 1e-6);

    sound->set_active(false);
    run(1);
    EXPECT_FALSE(source->is_playing());

    // Activated again, it starts over from the beginning.
    sound->set_active(true);
    run(1);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(source->play_count(), 2);
    EXPECT_NEAR(source->position(), 0, 1e-9);
}

TEST_F(AudioSystemTest, DeactivatingAParentOrDisablingTheSourceStopsIt) {
    // Looping, so the clip cannot run out by itself and be mistaken for a stop.
    build(true, true, true);
    run(1);
    ASSERT_TRUE(source->is_playing());
    parent->set_active(false);
    run(1);
    EXPECT_FALSE(source->is_playing());
    parent->set_active(true);
    run(1);
    EXPECT_TRUE(source->is_playing());
    source->set_enabled(false);
    run(1);
    EXPECT_FALSE(source->is_playing());
    // One start at load and one when the parent came back; disabling the source adds none.
    EXPECT_EQ(source->play_count(), 2);
}

TEST_F(AudioSystemTest, ActivationChangedAndUndoneBetweenFramesIsNoPlay) {
    build();
    sound->set_active(true);
    sound->set_active(false);
    // No frame ran between the two calls above, so the system meets the object only as inactive.
    run(2);
    EXPECT_EQ(source->play_count(), 0);
}

TEST_F(AudioSystemTest, WithoutPlayOnAwakeActivationPlaysNothing) {
    build(false);
    sound->set_active(true);
    run(5);
    EXPECT_FALSE(source->is_playing());
    source->play();
    // An explicit play takes effect at once, with no frame run in between.
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(source->play_count(), 1);
}

TEST_F(AudioSystemTest, OneShotEndsAfterItsLengthAndALoopWraps) {
    build(true, false, true);
    // The first frame starts the clip at 0, so after 59 frames it stands at 58/60 s; two more
    // bring it to 60/60 s, its end.
    run(59);
    EXPECT_TRUE(source->is_playing());
    run(2);
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(source->play_count(), 1);

    source->loop = true;
    source->play();
    // An explicit play already advances in the next frame: 90 frames are 1.5 s, which wraps to 0.5
    // s in the 1 s clip.
    run(90);
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->position(), 0.5, 1e-6);
    EXPECT_EQ(source->play_count(), 2);
}

TEST_F(AudioSystemTest, ExplicitPlayInAStartStepIsNotStartedTwice) {
    build(true, false, true);
    // As a start step would: played before the system first looks.
    source->play();
    run(3);
    EXPECT_EQ(source->play_count(), 1);
}

TEST_F(AudioSystemTest, PlayOnAnInactiveSourceOrWithoutClipWarnsAndDoesNotPlay) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    // Play-on-awake is off, leaving the explicit calls as the only possible starts.
    build(false);
    source->play();
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(sink->contains(LogLevel::Warning, "/Parent/Horn: cannot play an inactive"));
    // Active from here on, so the missing clip is the one reason left to refuse.
    sound->set_active(true);
    source->clip.reset();
    source->play();
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(sink->contains(LogLevel::Warning, "/Parent/Horn: audio source has no clip"));
    EXPECT_EQ(source->play_count(), 0);
}

TEST_F(AudioSystemTest, VoicesCarryPositionAndGainScaledByTheMasterVolume) {
    build(true, true, true);
    source->volume = 0.5f;
    run(30);
    ASSERT_EQ(audio->voices().size(), 1u);
    // Copied, because the play id is compared after later frames have changed the list.
    const Voice v = audio->voices()[0];
    EXPECT_EQ(v.clip, source->clip);
    EXPECT_NEAR(v.position, 29 * kFrame, 1e-6);
    // Relies on the master volume being 1 when the test begins: 0.5 x 1.
    EXPECT_FLOAT_EQ(v.gain, 0.5f);
    EXPECT_TRUE(v.loop);

    const float before = MasterVolume::get();
    MasterVolume::set(0);
    run(1);
    EXPECT_FLOAT_EQ(audio->voices()[0].gain, 0.0f);
    MasterVolume::set(before);

    // A restart is a new playback for the device.
    source->play();
    run(1);
    EXPECT_NE(audio->voices()[0].play_id, v.play_id);
    sound->set_active(false);
    run(1);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioSystemTest, PitchPlaysTheClipFasterAndReachesTheVoices) {
    build(true, false, true);
    source->pitch = 2;
    run(16);
    // 15 frames of playback at twice the rate.
    EXPECT_NEAR(source->position(), 30 * kFrame, 1e-6);
    ASSERT_EQ(audio->voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio->voices()[0].pitch, 2);
    // By now 31 frames have advanced the clip by 2/60 s each, 1.03 s in all and past its end.
    run(16);
    EXPECT_FALSE(source->is_playing()) << "the 1 s clip is over after half a second";
}

TEST_F(AudioSystemTest, AOneShotPlaysOnceAtItsVolumeTimesTheMasterVolume) {
    // Left inactive, so the one-shot is the only voice in the list.
    build();
    const float before = MasterVolume::get();
    MasterVolume::set(1);
    audio->play_one_shot(make_tone("click", 1000, 0.1f), 0.5f);
    run(1);
    ASSERT_EQ(audio->voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio->voices()[0].gain, 0.5f);
    EXPECT_FALSE(audio->voices()[0].loop);
    // The gain is worked out anew in each frame, so a one-shot already playing follows the master
    // volume too.
    MasterVolume::set(0);
    run(1);
    EXPECT_FLOAT_EQ(audio->voices()[0].gain, 0.0f);
    MasterVolume::set(before);
    // Seven frames since the call, while 0.1 s is only six.
    run(5);
    EXPECT_TRUE(audio->voices().empty()) << "over after its 0.1 s";
}

TEST_F(AudioSystemTest, EachFramesVoicesArePublishedToTheOutput) {
    build(true, true, true);
    VoiceExchange output;
    audio->set_output(&output);
    run(2);
    const std::vector<Voice>* published = output.take_newer();
    ASSERT_NE(published, nullptr);
    ASSERT_EQ(published->size(), 1u);
    EXPECT_EQ((*published)[0].play_id, source->play_id());
    EXPECT_EQ(output.take_newer(), nullptr) << "nothing newer until the next frame";
    sound->set_active(false);
    run(1);
    published = output.take_newer();
    // An empty list still counts as news: null means nothing was published since, not that nothing
    // plays.
    ASSERT_NE(published, nullptr);
    EXPECT_TRUE(published->empty());
    // The exchange is local and the fixture's system outlives it, so the pointer has to be taken
    // back first.
    audio->set_output(nullptr);
}

}  // namespace
}  // namespace vm
