/*
 * Builds one sound object with make_sound() and checks that it stays silent while inactive,
 * although it is set to play on awake, and starts once it is activated.
 */
#include "content/scene_kit.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/scene_test.h"

namespace vm::content {
namespace {

struct SceneKitTest : test::SceneTest {};

TEST_F(SceneKitTest, SoundIsAuthoredInactiveAndPlaysOnceActivated) {
    world.add_system(std::make_shared<AudioSystem>());
    SceneObject* sound = nullptr;
    auto clip = make_tone("complete", 660, 0.4f);
    load([&](Scene& s) { sound = &make_sound(s.create("Level"), "completeSound", clip, true); });
    AudioSource& source = sound->get<AudioSource>();
    EXPECT_EQ(sound->path(), "/Level/completeSound");
    EXPECT_FALSE(sound->active_self());
    EXPECT_TRUE(source.play_on_awake);
    EXPECT_TRUE(source.loop);
    EXPECT_EQ(source.clip, clip);
    // Frames have to pass while the object is inactive; otherwise silence would only show that
    // nothing had been updated yet.
    run(2);
    EXPECT_FALSE(source.is_playing());
    sound->set_active(true);
    run(1);
    EXPECT_TRUE(source.is_playing());
}

}  // namespace
}  // namespace vm::content
