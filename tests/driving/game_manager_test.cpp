/*
 * Plays a loaded gameplay scene through start, pause, complete, fail, restart, next and home, and
 * checks the panels, bus state, ad calls, events and stored values that each leaves behind. A test
 * enters a level with a bus index, calls a step directly and then lets simulated time pass, since
 * many steps go on after a delay. Checks stand on both sides of a delay, so a step that comes too
 * early fails as well as one that comes too late. Ad calls pile up in the recorded network, so
 * tests clear them before a step whose own calls matter.
 */
#include "driving/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "driving/driving_fixture.h"
#include "engine/anim/animator.h"
#include "engine/ui/image.h"

namespace vm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using test::banner_call;
using test::kLargeBL;
using test::kLargeBR;
using test::kSmallBL;

struct GameManagerTest : test::DrivingTest {
    // Needs all three calls to have been recorded. A false result therefore means that the set is
    // not complete yet, and one or two of the calls may already have been made.
    bool late_time_ads_shown() const {
        return ad_called(banner_call(kLargeBR, "show")) &&
               ad_called(banner_call(kSmallBL, "show")) && ad_called("interstitial#0 show");
    }
    // The address serves as the identity of the scene. A reload gives a scene with the same name,
    // so comparing names would not show that it happened; the old address is only compared, never
    // followed.
    const Scene* scene_now() const { return &world.scene(); }
};

TEST_F(GameManagerTest, TheEngineOffPromptAndTheHeldBusComeATenthOfASecondAfterTheStart) {
    enter(4, 0);
    EXPECT_EQ(text_of(game().Lvl_num), "4");
    EXPECT_FALSE(shown(game().EngineOff));
    EXPECT_FALSE(body().kinematic());
    // 0.08 s falls short of the delay of 0.1 s, and the 0.04 s further down brings the total to
    // 0.12 s, just past it.
    wait(0.08);
    EXPECT_FALSE(shown(game().EngineOff));
    wait(0.04);
    EXPECT_TRUE(shown(game().EngineOff));
    EXPECT_TRUE(body().kinematic());
    // ElementsAre fixes the number and the order of the calls, so an extra banner call at the
    // start fails here too.
    EXPECT_THAT(network.calls(),
                ElementsAre(banner_call(kLargeBR, "hide"), banner_call(kLargeBL, "hide")));
}

TEST_F(GameManagerTest, TheFirstLevelsHideTheSteerControlsAndTheThirdShowsTheChooser) {
    // 1 and 2 lie below the limit for steering, 3 is the one level with the chooser, and 4 and 50
    // show that steering stays while the chooser goes away again.
    for (std::int32_t level : {1, 2, 3, 4, 50}) {
        SCOPED_TRACE("level " + std::to_string(level));
        enter(level, 0);
        wait(0.15);
        const bool steer = level > 2;
        EXPECT_EQ(shown(game().LeftBtn), steer);
        EXPECT_EQ(shown(game().RightBtn), steer);
        EXPECT_EQ(shown(game().SterrWheel), steer);
        EXPECT_EQ(shown(game().SelectControls), level == 3);
    }
}

TEST_F(GameManagerTest, StartingTheEngineReleasesTheBusAndGivesItsSound) {
    enter(5, 2);
    // Lets the start step hold the bus first. The body is not kinematic right after entering, so
    // without this wait the release below would be seen even if StartEngine did nothing to it.
    wait(0.15);
    game().StartEngine();
    EXPECT_TRUE(shown(game().EngineOn));
    EXPECT_FALSE(shown(game().EngineOff));
    EXPECT_TRUE(shown(game().SeatBeltOn));
    EXPECT_FALSE(body().kinematic());
    // Waking the scene leaves both volumes at 0, so these values show that the bus has been given
    // its sound since then.
    EXPECT_FLOAT_EQ(vehicle().idle_engine_volume, 0.056f);
    EXPECT_FLOAT_EQ(vehicle().max_engine_volume, 0.019f);
}

TEST_F(GameManagerTest, OnlyTheFirstLevelShowsTheGasHintAfterTheSeatBelt) {
    for (std::int32_t level : {1, 2, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The hint line logged for level 1 would otherwise still be found when levels 2 and 7
        // expect none.
        log->clear();
        enter(level, 1);
        start_driving();
        EXPECT_FALSE(shown(game().SeatBeltOn));
        EXPECT_TRUE(shown(game().SeatBeltOff));
        EXPECT_EQ(game().GasBtn->get<Animator>().last_state(), GameManager::kGasStartState);
        // The hint is found by its position, as the second child of the gas button, so reordering
        // those children breaks this test.
        SceneObject& hint = game().GasBtn->child(1);
        EXPECT_EQ(hint.get<Image>().enabled(), level == 1);
        EXPECT_EQ(logged(LogLevel::Info, hint.name()), level == 1);
    }
}

TEST_F(GameManagerTest, PauseTakesTheBusOutOfPlayAndResumeBringsItBackReleased) {
    // Before the engine starts the bus is already held, and resuming releases it all the same.
    // Both passes therefore expect the same state after the resume.
    for (bool engine_started : {false, true}) {
        SCOPED_TRACE(engine_started ? "while driving" : "before the engine was started");
        enter(6, 3);
        wait(0.15);
        if (engine_started) game().StartEngine();
        network.clear_calls();
        // A scale other than 1 makes the reset visible; at the normal scale the check after the
        // pause would prove nothing.
        world.clock().set_time_scale(0.5f);
        game().OnPauseClick();
        EXPECT_FALSE(shown(game().VehicleCamera));
        EXPECT_TRUE(shown(game().pauseMenu));
        EXPECT_FALSE(bus().active_self());
        EXPECT_TRUE(body().kinematic());
        EXPECT_EQ(world.clock().time_scale(), 1);
        EXPECT_FALSE(late_time_ads_shown());
        wait(0.12);
        EXPECT_TRUE(late_time_ads_shown());

        // Drops the ads shown by the pause, so that the exact list below holds only what the
        // resume calls.
        network.clear_calls();
        world.clock().set_time_scale(0.5f);
        game().OnResumeClick();
        EXPECT_EQ(world.clock().time_scale(), 1);
        EXPECT_FALSE(shown(game().pauseMenu));
        EXPECT_TRUE(shown(game().VehicleCamera));
        EXPECT_TRUE(bus().active_self());
        EXPECT_FALSE(body().kinematic());
        EXPECT_THAT(network.calls(),
                    ElementsAre(banner_call(kLargeBR, "hide"), banner_call(kSmallBL, "hide")));
    }
}

// One row of the table below: total_level goes into GuiManager::totalLevel, and the two played
// values are the stored progress before and after the completion.
struct Completion {
    std::int32_t level;
    std::int32_t played_before;
    std::int32_t total_level;
    std::int32_t played_after;
};

// Progress becomes the finished level only if that level is above the stored one and below the
// level count. With a count of 50, level 49 raises 48 to 49, while level 50 leaves 49 alone
// because 50 < 50 is false. With a count of 0 no level passes, so 12 leaves the stored 0.
TEST_F(GameManagerTest, EveryCompletionPaysItsCoinsAndRaisesProgressOnlyBelowTheLevelCount) {
    const Completion cases[] = {
        {7, 3, 50, 7},     // a new best
        {7, 9, 50, 9},     // replaying an earlier level
        {49, 48, 50, 49},  // the last one that counts
        {50, 49, 50, 49},  // the last level is not below the level count
        {12, 0, 0, 0},     // the menu never set the level count
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after " +
                     std::to_string(c.played_before));
        // The coins start again from 1000 in each case, so the 1300 expected below is one payment
        // of 300 and not a running sum.
        store.set_int(pref_key::kCoins, 1000);
        store.set_int(pref_key::kLevelPlayed, c.played_before);
        // The count is static and outlives the scene, so each case has to set its own before
        // entering.
        GuiManager::totalLevel = c.total_level;
        enter(c.level, 0);
        start_driving();
        game().callComplete();
        EXPECT_TRUE(shown(game().completeSound));
        EXPECT_FALSE(shown(game().SeatBeltOn));
        // The sound comes at once but the panel a tenth of a second later, so it must still be
        // hidden here.
        EXPECT_FALSE(shown(game().levelCompleteMenu));
        wait(0.12);
        EXPECT_TRUE(shown(game().levelCompleteMenu));
        EXPECT_FALSE(shown(game().VehicleCamera));
        EXPECT_FALSE(bus().active_self());
        EXPECT_TRUE(body().kinematic());
        EXPECT_EQ(store.get_int(pref_key::kCoins), 1300);
        EXPECT_EQ(store.get_int(pref_key::kLevelPlayed), c.played_after);
        // Level 50 offers the way home instead of a next level. The choice does not follow the
        // level count: level 12 with a count of 0 still shows the next button.
        EXPECT_EQ(shown(game().NextBtn), c.level != 50);
        EXPECT_EQ(shown(game().HomeBtn), c.level == 50);
        EXPECT_THAT(analytics.events(), ElementsAre("LevelStart" + std::to_string(c.level),
                                                    "LevelComplete" + std::to_string(c.level)));
        EXPECT_TRUE(logged(LogLevel::Info, "LevelComplete" + std::to_string(c.level)));
        EXPECT_FALSE(late_time_ads_shown());
        // The ads follow the panel by 0.1 s, so they are due 0.2 s after the call; the waits add
        // up to 0.22 s here.
        wait(0.1);
        EXPECT_TRUE(late_time_ads_shown());
        EXPECT_FALSE(shown(game().goodJobMenu));
        // The total is now 0.84 s, past the 0.1 s for the panel plus 0.7 s for the good job menu.
        wait(0.62);
        EXPECT_TRUE(shown(game().goodJobMenu)) << "0.7 s after the complete panel";
    }
}

TEST_F(GameManagerTest, CoinsStopAtTheTopOfTheStoredRangeInsteadOfTurningNegative) {
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // The first value has room for 100 of the 300 coins and the second for none. A plain 32-bit
    // addition would leave the range in both cases, so both must end exactly at the top.
    for (std::int32_t before : {top - 100, top}) {
        store.set_int(pref_key::kCoins, before);
        enter(3, 0);
        game().callComplete();
        wait(0.15);
        EXPECT_EQ(store.get_int(pref_key::kCoins), top);
    }
}

TEST_F(GameManagerTest, AFailShowsTheFailPanelAndSendsTheFailEvent) {
    enter(11, 2);
    start_driving();
    game().CallFail();
    // Checked without any wait: the fail panel comes in the call itself, unlike the complete
    // panel.
    EXPECT_TRUE(shown(game().levelFailMenu));
    EXPECT_FALSE(shown(game().SeatBeltOn));
    EXPECT_FALSE(shown(game().VehicleCamera));
    EXPECT_FALSE(bus().active_self());
    EXPECT_THAT(analytics.events(), ElementsAre("LevelStart11", "LevelFail11"));
    EXPECT_FALSE(late_time_ads_shown()) << "the event goes with the panel, the ads 0.1 s later";
    wait(0.12);
    EXPECT_TRUE(late_time_ads_shown());
}

TEST_F(GameManagerTest, RestartShowsTheLoadingPanelAndReloadsTheLevelThreeSecondsLater) {
    enter(9, 1);
    start_driving();
    game().OnPauseClick();
    // Set after the pause, because the pause puts the scale back to 1 and would hide whether the
    // restart does so too.
    world.clock().set_time_scale(0.5f);
    network.clear_calls();
    const Scene* before = scene_now();
    game().OnRestartClick();
    EXPECT_EQ(world.clock().time_scale(), 1);
    EXPECT_TRUE(shown(game().loadingPanel));
    EXPECT_FALSE(shown(game().pauseMenu));
    EXPECT_FALSE(shown(game().levelCompleteMenu));
    EXPECT_FALSE(shown(game().levelFailMenu));
    EXPECT_THAT(network.calls(),
                ElementsAre(banner_call(kSmallBL, "hide"), banner_call(kLargeBL, "show")));
    // 2.95 s stays just under the three seconds, and the next 0.1 s crosses them.
    wait(2.95);
    EXPECT_EQ(scene_now(), before);
    wait(0.1);
    EXPECT_NE(scene_now(), before);
    EXPECT_EQ(world.scene().name(), scene_name::kGamePlay);
    EXPECT_EQ(levels().levelNumber, 9);
    EXPECT_FALSE(shown(game().loadingPanel));
}

TEST_F(GameManagerTest, NextStoresTheNextLevelAtOnceAndAsksForAnInterstitialATenthOfASecondLater) {
    enter(9, 1);
    game().callComplete();
    // Falls between the completion's ads at 0.2 s and its good job step at 0.8 s. With a shorter
    // wait, the completion's own interstitial could be recorded after the clearing below and be
    // taken for the one that belongs to the next step.
    wait(0.35);
    network.clear_calls();
    const Scene* before = scene_now();
    game().OnNextClick();
    // The number has to be stored before the reload, because the new scene picks its level from
    // the store.
    EXPECT_EQ(store.get_int(pref_key::kLevelNumber), 10);
    EXPECT_TRUE(shown(game().loadingPanel));
    EXPECT_FALSE(shown(game().levelCompleteMenu));
    EXPECT_FALSE(ad_called("interstitial#0 show"));
    // Marks the ad as loaded before the delayed request comes, 0.1 s after the click.
    network.interstitial(0).set_loaded(true);
    wait(0.12);
    EXPECT_TRUE(ad_called("interstitial#0 show"));
    // 0.12 s and 2.8 s make 2.92 s, still before the reload; the last 0.1 s takes the total to
    // 3.02 s.
    wait(2.8);
    EXPECT_EQ(scene_now(), before);
    wait(0.1);
    EXPECT_NE(scene_now(), before);
    EXPECT_EQ(levels().levelNumber, 10);
    // Level numbers start at 1 and the array at 0, so level 10 is entry 9.
    EXPECT_TRUE(levels().levels[9]->active_self());
}

TEST_F(GameManagerTest, HomeLoadsTheMenuInTheSameStep) {
    enter(9, 1);
    game().CallFail();
    network.clear_calls();
    game().OnHomeClick();
    EXPECT_TRUE(shown(game().loadingPanel));
    EXPECT_FALSE(shown(game().levelFailMenu));
    EXPECT_THAT(network.calls(),
                ElementsAre(banner_call(kSmallBL, "hide"), banner_call(kLargeBL, "show")));
    // A single step is enough for the menu to load, where restart and next take three seconds.
    run(1);
    EXPECT_EQ(world.scene().name(), scene_name::kMainMenu);
}

TEST_F(GameManagerTest, WithoutAnAdManagerTheAdStepEndsItsOperation) {
    // The last argument leaves the ad manager out of the scene. Each operation then keeps what it
    // did before its first ad call and drops the rest, without logging an error.
    enter(9, 1, false);
    wait(0.15);
    EXPECT_TRUE(body().kinematic()) << "the steps before the banner calls are done";
    game().OnPauseClick();
    wait(0.15);
    EXPECT_TRUE(shown(game().pauseMenu)) << "late_time tests for the ad manager";
    const Scene* before = scene_now();
    game().OnRestartClick();
    EXPECT_TRUE(shown(game().loadingPanel));
    // Longer than the three seconds a working restart takes, so an unchanged scene means that no
    // reload is coming.
    wait(3.5);
    EXPECT_EQ(scene_now(), before) << "the restart ended at its first ad call";
    EXPECT_FALSE(any_errors());
}

TEST_F(GameManagerTest,
       TheBrakeSoundsPlayWhileHeldAndTheReleaseLetsHitsCountAgainFiveSecondsLater) {
    enter(12, 0);
    start_driving();
    game().reverseAudioDown();
    EXPECT_TRUE(shown(game().BrakeAudio));
    EXPECT_TRUE(shown(game().ReverseAudio));
    EXPECT_TRUE(logged(LogLevel::Error, "reverseSound"))
        << "a follow-up call of an operation the class does not have";
    // These values are the opposite of what the delayed step should leave. Without them the checks
    // at the end could pass with no step having run.
    PlayerCollision::startcollide = false;
    auto& body_volume = collision().Bus_Body_Trigger->get<BoxVolume>();
    body_volume.set_enabled(false);
    body_volume.is_trigger = false;
    game().reverseSoundOff();
    EXPECT_FALSE(shown(game().BrakeAudio));
    EXPECT_FALSE(shown(game().ReverseAudio));
    EXPECT_EQ(game().GasBtn->get<Animator>().last_state(), GameManager::kGasStopState);
    EXPECT_TRUE(logged(LogLevel::Error, "reverseAudioUp"));
    // 4.9 s and 0.15 s enclose the delay of five seconds.
    wait(4.9);
    EXPECT_FALSE(PlayerCollision::startcollide);
    wait(0.15);
    EXPECT_TRUE(PlayerCollision::startcollide);
    EXPECT_TRUE(body_volume.enabled());
    EXPECT_TRUE(body_volume.is_trigger);
}

TEST_F(GameManagerTest, TheGoodJobStepHasNoCatchAll) {
    enter(2, 0);
    // Takes the menu away so that the step due at 0.8 s fails. The wait of one second passes that
    // point, and the complete panel shown earlier must survive the failure.
    game().goodJobMenu.reset();
    game().callComplete();
    wait(1);
    EXPECT_TRUE(shown(game().levelCompleteMenu));
    EXPECT_TRUE(logged(LogLevel::Error, "goodJob failed"));
}

TEST_F(GameManagerTest, BrakePlayerTakesTheBusOutOfPlayLikeStopPlayer) {
    enter(13, 0);
    start_driving();
    game().brakePlayer();
    EXPECT_FALSE(bus().active_self());
    EXPECT_TRUE(body().kinematic());
    // startPlayer undoes both effects, so the bus can come back after either way of taking it out
    // of play.
    game().startPlayer();
    EXPECT_TRUE(bus().active_self());
    EXPECT_FALSE(body().kinematic());
}

}  // namespace
}  // namespace vm
