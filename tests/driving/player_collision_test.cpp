/*
 * Brings the bus into contact with tagged volumes and follows what each contact starts: a counted
 * hit, the finish, a cut scene or a plain animation. Hits go to the level manager's counter, whose
 * third hit leads to the fail panel of the game manager; the finish leads to its complete panel.
 * The static flag PlayerCollision::startcollide links the contacts: a counted hit clears it,
 * further hits are ignored while it is false, and it comes back after five seconds.
 */
#include "driving/player_collision.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "driving/driving_fixture.h"
#include "engine/anim/animator.h"

namespace vm {
namespace {

using ::testing::ElementsAre;

struct PlayerCollisionTest : test::DrivingTest {
    // The base set-up runs first because entering a level needs its world. Driving is started so
    // that the bus is released, and a held body later on must come from a contact.
    void SetUp() override {
        DrivingTest::SetUp();
        enter(8, 1);
        start_driving();
    }
    bool hit_sound() { return shown(levels().hitSound); }
};

TEST_F(PlayerCollisionTest, ACountedHitSoundsForAboutASecondAndOpensFiveSecondsOfGrace) {
    touch("GameOver");
    EXPECT_TRUE(logged(LogLevel::Info, "GameOver"));
    EXPECT_EQ(levels().collisionCount, 1);
    EXPECT_EQ(text_of(levels().HitsCout), "1");
    EXPECT_TRUE(hit_sound());
    EXPECT_FALSE(PlayerCollision::startcollide);
    // 1.13 s and then 1.17 s in total enclose the switch-off at 1.149 s.
    wait(1.13);
    EXPECT_TRUE(hit_sound());
    wait(0.04);
    EXPECT_FALSE(hit_sound()) << "off 1.149 s after the hit";

    // Inside the grace: not counted, no sound, and the grace is not restarted.
    wait(2.0);
    // This touch comes 3.17 s after the first. If it restarted the grace, hits would count again
    // only after about 8.17 s.
    touch("GameOver");
    EXPECT_EQ(levels().collisionCount, 1);
    EXPECT_FALSE(hit_sound());
    // The total is 4.97 s here and 5.07 s after the next wait, on either side of five seconds.
    wait(1.8);
    EXPECT_FALSE(PlayerCollision::startcollide);
    wait(0.1);
    EXPECT_TRUE(PlayerCollision::startcollide) << "5 s after the first hit, not the second touch";
    touch("GameOver");
    EXPECT_EQ(levels().collisionCount, 2);
    EXPECT_TRUE(hit_sound());
}

TEST_F(PlayerCollisionTest, TagsAreComparedAsExactText) {
    // Each tag is near a real one, differing in case, by a trailing space or by extra letters, so
    // a comparison that ignores case, trims or matches prefixes fails.
    for (const char* tag : {"gameover", "Gameover", "FinishLine", "finishline ", "anim", "Animated",
                            "Untagged", ""}) {
        SCOPED_TRACE(tag);
        Volume& v = touch(tag);
        EXPECT_EQ(levels().collisionCount, 0);
        EXPECT_FALSE(body().kinematic());
        EXPECT_TRUE(shown(collision().Controls));
        EXPECT_TRUE(v.object().active_self());
    }
    // Finish and fail show their panels about three seconds after the contact, so a sequence
    // started by mistake would have shown itself by now.
    wait(3.5);
    EXPECT_FALSE(shown(game().levelCompleteMenu));
    EXPECT_FALSE(shown(collision().fadepanel));
}

TEST_F(PlayerCollisionTest,
       TheThirdHitStartsTheFailSequenceAndTheFailPanelFollowsThreeSecondsLater) {
    // Turns the reverse sound on, so that the check below can see the fail sequence silence it.
    game().reverseAudioDown();
    for (int hit = 1; hit <= 2; ++hit) {
        touch("GameOver");
        // Waits out the grace; otherwise the next touch would be ignored and the count would never
        // reach three.
        wait(5.05);
    }
    touch("GameOver");
    EXPECT_EQ(text_of(levels().HitsCout), "3");
    EXPECT_EQ(levels().collisionCount, 0);
    EXPECT_TRUE(shown(collision().fadepanel));
    EXPECT_FALSE(shown(collision().Controls));
    EXPECT_TRUE(body().kinematic());
    EXPECT_TRUE(shown(collision().failsound));
    EXPECT_FALSE(shown(game().ReverseAudio));
    EXPECT_TRUE(hit_sound()) << "switched on again after the fail sequence began";
    wait(1.2);
    EXPECT_FALSE(hit_sound());
    // 1.2 s and 1.75 s make 2.95 s, just before the fail panel; the next wait passes three
    // seconds.
    wait(1.75);
    EXPECT_FALSE(shown(game().levelFailMenu));
    wait(0.1);
    EXPECT_TRUE(shown(game().levelFailMenu));
    EXPECT_FALSE(shown(collision().fadepanel));
    EXPECT_FALSE(bus().active_self());
    EXPECT_THAT(analytics.events(), ElementsAre("LevelStart8", "LevelFail8"));
}

TEST_F(PlayerCollisionTest, TheFinishLineCompletesTheLevelAlsoDuringTheHitGrace) {
    // Closes the flag for hits, to show that the finish line does not depend on it.
    touch("GameOver");
    ASSERT_FALSE(PlayerCollision::startcollide);
    touch("finishline");
    EXPECT_TRUE(logged(LogLevel::Info, "Finsish"));
    EXPECT_TRUE(body().kinematic());
    EXPECT_TRUE(shown(collision().compsound));
    EXPECT_FALSE(shown(collision().Controls));
    // The fade is shown by a call that runs after the contact has returned, so it needs one step
    // of the world.
    run(1);
    EXPECT_TRUE(shown(collision().fadepanel)) << "just after the contact";
    wait(2.9);
    EXPECT_FALSE(shown(game().completeSound));
    wait(0.15);
    EXPECT_TRUE(shown(game().completeSound));
    EXPECT_FALSE(shown(collision().compsound));
    // The complete panel follows its sound by 0.1 s, so it is due about 3.1 s after the contact.
    wait(0.15);
    EXPECT_TRUE(shown(game().levelCompleteMenu));
    EXPECT_TRUE(shown(collision().fadepanel)) << "the complete panel shows over the fade";
}

TEST_F(PlayerCollisionTest, TheFinishIsNotDoneInsideTheContactItself) {
    touch("finishline");
    EXPECT_FALSE(shown(collision().fadepanel)) << "completeMenu runs after the contact returns";
}

TEST_F(PlayerCollisionTest, AnAnimTriggerPlaysItsThreeSecondCutSceneOnce) {
    // The trigger is a child of the animated object. Switching off the child prevents a second
    // contact while the animation on the parent goes on.
    Volume& v = touch("Anim");
    EXPECT_FALSE(v.object().active_self());
    EXPECT_TRUE(shown(cameras().AnimCam));
    EXPECT_FALSE(shown(game().VehicleCamera));
    EXPECT_TRUE(shown(collision().fadeImage));
    EXPECT_TRUE(v.object().parent()->get<Animator>().enabled());
    EXPECT_TRUE(body().kinematic());
    // The input stays set through the whole scene. Standing still for 2.9 s therefore shows the
    // hold, and the movement afterwards needs no new input.
    vehicle().set_external_input(DriveInput{1, 0, 0});
    const Vec3 at = bus().transform().position();
    wait(2.9);
    EXPECT_LT(glm::length(bus().transform().position() - at), 1e-4f) << "held still";
    wait(0.15);
    EXPECT_FALSE(body().kinematic());
    EXPECT_FALSE(shown(collision().fadeImage));
    EXPECT_FALSE(shown(cameras().AnimCam));
    EXPECT_TRUE(shown(game().VehicleCamera));
    wait(1);
    EXPECT_GT(glm::length(bus().transform().position() - at), 0.5f) << "released";
}

TEST_F(PlayerCollisionTest, AnAnimateTriggerStartsItsAnimationWithoutACutScene) {
    Volume& v = touch("Animate");
    EXPECT_FALSE(v.object().active_self());
    EXPECT_TRUE(v.object().parent()->get<Animator>().enabled());
    EXPECT_FALSE(shown(cameras().AnimCam));
    EXPECT_TRUE(shown(game().VehicleCamera));
    EXPECT_FALSE(body().kinematic());
}

TEST_F(PlayerCollisionTest, AnAnimationTriggerFiresOnceWhenTheBusDrivesThroughIt) {
    // A trigger on the road ahead, met by driving rather than by a direct touch.
    auto& parent = world.scene().create("Gate");
    // Starts disabled, so that finding it enabled later proves the contact happened.
    parent.add<Animator>().set_enabled(false);
    auto& trigger = parent.create_child("Trigger");
    trigger.set_tag("Animate");
    trigger.transform().set_position(bus().transform().position() +
                                     bus().transform().forward() * 15.0f);
    auto& box = trigger.add<BoxVolume>();
    box.size = {12, 4, 1};
    box.is_trigger = true;
    world.settle();
    vehicle().set_external_input(DriveInput{1, 0, 0});
    wait(6);
    EXPECT_FALSE(trigger.active_self());
    EXPECT_TRUE(parent.get<Animator>().enabled());
    // Switched off by hand: a second firing would enable it again during the next second.
    parent.get<Animator>().set_enabled(false);
    wait(1);
    EXPECT_FALSE(parent.get<Animator>().enabled()) << "fired once";
}

TEST_F(PlayerCollisionTest, TheContactEndsSilentlyButTheOtherStepsReportTheirFailure) {
    // With no camera object to reach, the contact fails after it has hidden the trigger and before
    // it changes the view.
    CameraChange::instance.clear();
    Volume& v = touch("Anim");
    EXPECT_FALSE(v.object().active_self()) << "the step before the failure stays done";
    EXPECT_TRUE(shown(game().VehicleCamera));
    EXPECT_FALSE(any_errors());

    GameManager::instance.clear();
    const Operation* op = PlayerCollision::static_class_info().find_operation("LvlCom");
    // LvlCom normally switches this sound off. Turning it on first shows whether the operation got
    // past the failing step.
    collision().compsound->set_active(true);
    // Goes through the world's dispatch, so that the failure is logged under the operation's name
    // instead of reaching the test.
    world.dispatch(collision(), "LvlCom", [&] { op->call(collision(), 0); });
    EXPECT_TRUE(logged(LogLevel::Error, "LvlCom failed"));
    EXPECT_TRUE(shown(collision().compsound)) << "ended at the failing step";
}

TEST_F(PlayerCollisionTest, EachStartOfTheSceneCountsHitsAgain) {
    touch("GameOver");
    ASSERT_FALSE(PlayerCollision::startcollide);
    // The flag is static and keeps its false value across the load, so the new scene has to set it
    // back itself.
    ASSERT_TRUE(world.load_immediately(scene_name::kGameplayReload));
    EXPECT_TRUE(PlayerCollision::startcollide);
    EXPECT_EQ(levels().collisionCount, 0);
}

}  // namespace
}  // namespace vm
