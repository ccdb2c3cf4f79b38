/*
 * Samples animation clips at chosen times, then plays them on objects in a running world. A clip
 * is a set of keyed tracks, and an animator chooses a clip by state name, either its entry state
 * when the object is shown or the one given to play. The animator system moves it forward on each
 * step and the result is read from the pose or, for transform tracks, from the object itself.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator_system.h"
#include "engine/core/scene_object.h"
#include "support/scene_test.h"

namespace vm {
namespace {

// Scale rises from 1 to 1.2 in the first half second and falls back in the second, so the loop
// joins without a jump. At 0.25 s it is half way up, at 1.1.
AnimClip pulse() {
    AnimClip c;
    c.loop = true;
    c.track(AnimProperty::Scale, {{0, 1, Ease::Linear}, {0.5f, 1.2f, Ease::Linear}, {1, 1}});
    return c;
}

// Does not loop. Both tracks end at 0.5 s, one linear and one smooth, so that a sample at one time
// can tell the eases apart.
AnimClip fade_in() {
    AnimClip c;
    c.track(AnimProperty::Alpha, {{0, 0, Ease::Linear}, {0.5f, 1}});
    c.track(AnimProperty::OffsetY, {{0, 40, Ease::Smooth}, {0.5f, 0}});
    return c;
}

TEST(AnimClipTest, SamplesEaseLoopAndHold) {
    const AnimClip p = pulse();
    EXPECT_FLOAT_EQ(p.length(), 1);
    EXPECT_NEAR(p.sample(0.25).scale, 1.1f, 1e-5);
    EXPECT_NEAR(p.sample(1.25).scale, 1.1f, 1e-5);  // looped
    const AnimClip f = fade_in();
    EXPECT_FLOAT_EQ(f.sample(0.25).alpha, 0.5f);
    EXPECT_FLOAT_EQ(f.sample(0.25).offset.y, 20);       // smooth is symmetric about the middle
    // 0.1 s is a fifth of the half second, where a linear move would have gone from 40 to 32.
    EXPECT_GT(f.sample(0.1).offset.y, 40 - 40 * 0.2f);  // slower than linear at first
    EXPECT_EQ(f.sample(9).alpha, 1);                    // one-shot: holds its last keys
    EXPECT_EQ(f.sample(9).offset.y, 0);
    AnimClip back;
    back.track(AnimProperty::Scale, {{0, 0.5f, Ease::OutBack}, {1, 1}});
    EXPECT_GT(back.sample(0.7).scale, 1.0f);  // overshoots, then settles
    EXPECT_FLOAT_EQ(back.sample(1).scale, 1);
}

struct AnimatorTest : test::SceneTest {
    SceneObject* panel = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        // The system is added before the scene loads, so it is there from the first step of the
        // panel.
        world.add_system(std::make_shared<AnimatorSystem>());
        load([&](Scene& s) {
            panel = &s.create("Panel");
            animator = &panel->add<Animator>();
            animator->set_clip("Enter", fade_in());
            animator->set_clip("Pulse", pulse());
            animator->entry_state = "Enter";
            // Stays hidden, so that the entry state begins only when a test shows the panel.
            panel->set_active(false);
        });
    }
};

TEST_F(AnimatorTest, TheEntryStatePlaysEachTimeTheObjectIsShownOnGameTime) {
    run(10);
    EXPECT_EQ(animator->last_state(), "");
    panel->set_active(true);
    run(15);  // a quarter second of game time
    EXPECT_EQ(animator->last_state(), "Enter");
    // The first step shows the clip at time 0, so 15 steps give 14/60 s; over a fade of half a
    // second that is 14/30.
    EXPECT_NEAR(animator->pose().alpha, 14.0f / 30.0f, 1e-4);
    run(60);
    EXPECT_EQ(animator->pose().alpha, 1);
    // Hidden and shown again, it enters again.
    panel->set_active(false);
    // Gives the world one step with the panel hidden, between the two showings.
    run(1);
    panel->set_active(true);
    run(1);
    EXPECT_EQ(animator->pose().alpha, 0);
}

// The system keeps its own lists: a new scene, or an animator added later,
// is seen at once, and only what is in play animates.
TEST_F(AnimatorTest, AnimatorsOfANewSceneAndOfLaterObjectsPlayWhenInPlay) {
    // Lets the first scene's animator play, so that the switch has to replace one already in use.
    panel->set_active(true);
    run(5);
    Animator* hidden = nullptr;
    Animator* shown = nullptr;
    world.scenes().register_scene("Other", [&](Scene& s) {
        for (const char* name : {"Hidden", "Shown"}) {
            auto& o = s.create(name);
            auto& a = o.add<Animator>();
            a.set_clip("Enter", fade_in());
            a.entry_state = "Enter";
            (name == std::string("Hidden") ? hidden : shown) = &a;
        }
        // Both objects are set up alike and differ only in being active, so that alone explains
        // their different results.
        s.find_path("/Hidden")->set_active(false);
    });
    ASSERT_TRUE(world.load_immediately("Other"));
    run(15);
    EXPECT_EQ(hidden->last_state(), "");
    EXPECT_NEAR(shown->pose().alpha, 14.0f / 30.0f, 1e-4);
    auto& later = world.scene().create("Later").add<Animator>();
    later.set_clip("Enter", fade_in());
    later.entry_state = "Enter";
    run(15);
    EXPECT_NEAR(later.pose().alpha, 14.0f / 30.0f, 1e-4);
    EXPECT_EQ(hidden->last_state(), "");
}

TEST_F(AnimatorTest, PlayingAStateSwitchesAndADisabledAnimatorHoldsItsPose) {
    panel->set_active(true);
    // Lets the entry state begin before another state is asked for.
    run(1);
    animator->play("Pulse");
    run(15);  // a quarter second into the pulse
    // Here all 15 steps count, giving 0.25 s, unlike an entry state, whose first step shows time
    // 0.
    EXPECT_NEAR(animator->pose().scale, 1.1f, 1e-4);
    animator->set_enabled(false);
    // Had it kept running, the pulse would be at 35/60 s and a scale of about 1.17.
    run(20);
    EXPECT_NEAR(animator->pose().scale, 1.1f, 1e-4);
    animator->play("Nope");  // unknown: a warning, nothing changes
    EXPECT_EQ(animator->last_state(), "Pulse");
}

TEST_F(AnimatorTest, ATransformClipMovesTheObjectFromWhereItStood) {
    panel->set_active(true);
    // A start away from the origin shows that the clip's values are added to where the object
    // stood: y rises by 2 while x keeps its 5.
    panel->transform().set_local_position({5, 0, 0});
    AnimClip open;
    // Turning about z puts the whole angle into the z component read below.
    open.rotation_axis = {0, 0, 1};
    open.track(AnimProperty::Rotation, {{0, 0, Ease::Linear}, {1, 90}});
    open.track(AnimProperty::PositionY, {{0, 0, Ease::Linear}, {1, 2}});
    animator->set_clip("Open", open);
    run(1);
    animator->play("Open");
    // One step more than the clip's second, so the last keys are reached and held.
    run(61);
    EXPECT_NEAR(panel->transform().local_position().y, 2, 1e-3);
    EXPECT_NEAR(panel->transform().local_position().x, 5, 1e-5);
    EXPECT_NEAR(panel->transform().local_euler_angles().z, 90, 1e-2);
}

}  // namespace
}  // namespace vm
