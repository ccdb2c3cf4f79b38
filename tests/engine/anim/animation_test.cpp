/*
 * Checks that an animation moves forward with the world's steps, wraps while looping, and starts
 * from 0 again after it was stopped or ran out.
 */
#include "engine/anim/animation.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct AnimationTest : test::SceneTest {
    Animation* anim = nullptr;
    void SetUp() override {
        load([&](Scene& s) { anim = &s.create("Walker").add<Animation>(); });
        anim->clip = "walk";
        anim->clip_length = 0.5f;
    }
};

TEST_F(AnimationTest, LoopingClipPlaysUntilStopped) {
    EXPECT_FALSE(anim->is_playing());
    anim->play();
    // At 60 steps a second this is 0.75 s, one full clip of 0.5 s and 0.25 s of the next.
    run(45);
    EXPECT_TRUE(anim->is_playing());
    EXPECT_NEAR(anim->time(), 0.25, 1e-6);
    anim->stop();
    EXPECT_FALSE(anim->is_playing());
    EXPECT_EQ(anim->time(), 0);
}

TEST_F(AnimationTest, OneShotClipEndsAfterItsLength) {
    anim->loop = false;
    anim->play();
    // 29 steps are about 0.48 s, just short of the clip's length; two more pass it.
    run(29);
    EXPECT_TRUE(anim->is_playing());
    run(2);
    EXPECT_FALSE(anim->is_playing());
    // Played again, it starts over.
    anim->play();
    EXPECT_TRUE(anim->is_playing());
    EXPECT_EQ(anim->time(), 0);
}

}  // namespace
}  // namespace vm
