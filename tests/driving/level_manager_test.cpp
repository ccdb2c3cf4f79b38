/*
 * Drives the level manager through the real driving scene and checks what it leaves behind. A test
 * stores a level number and a bus index through `enter`, which loads the scene so that the wake
 * reads them, then looks at the active objects, the recorded analytics events and the log. The day
 * or night look comes only after a short delay, so tests of it must run a frame with `wait` first.
 * Levels count from 1 and buses from 0, hence the `- 1` on level arrays alone.
 */
#include "driving/level_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "driving/driving_fixture.h"
#include "engine/render/light.h"

namespace vm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts entries by their own active flag. Together with a check that the wanted entry is active,
// a count of 1 proves that its siblings are all off.
struct LevelManagerTest : test::DrivingTest {
    int active_count(const ObjArray& array) {
        int n = 0;
        for (const ObjRef& o : array)
            n += o->active_self() ? 1 : 0;
        return n;
    }
};

struct Entry {
    std::int32_t level;
    std::int32_t bus;
};

// The four pairs cover each bus index from 0 to 3 and both ends of the level range. They run in
// one world, so each load must also take up the newly stored pair.
TEST_F(LevelManagerTest, WakeShowsTheChosenLevelAndPutsTheChosenBusOnItsMarkerSilent) {
    for (Entry e : {Entry{1, 0}, Entry{22, 3}, Entry{37, 1}, Entry{50, 2}}) {
        SCOPED_TRACE("level " + std::to_string(e.level) + ", bus " + std::to_string(e.bus));
        enter(e.level, e.bus);
        LevelManager& l = levels();
        EXPECT_EQ(l.levelNumber, e.level);
        EXPECT_TRUE(l.levels[e.level - 1]->active_self());
        EXPECT_EQ(active_count(l.levels), 1);
        // An assertion that stops the test, because the lines below reach the bus through
        // `player`.
        ASSERT_TRUE(l.player.same_as(l.players[e.bus]));
        EXPECT_TRUE(bus().active_self());
        EXPECT_EQ(active_count(l.players), 1);
        const Transform& marker = l.startPos[e.level - 1]->transform();
        EXPECT_LT(glm::length(bus().transform().position() - marker.position()), 1e-4f);
        EXPECT_NEAR(bus().transform().euler_angles().y, marker.euler_angles().y, 1e-3f);
        EXPECT_EQ(vehicle().idle_engine_volume, 0);
        EXPECT_EQ(vehicle().max_engine_volume, 0);
        // `enter` clears the recorded events just before loading the level, so this exact match
        // means one event per wake.
        EXPECT_THAT(analytics.events(), ElementsAre("LevelStart" + std::to_string(e.level)));
        EXPECT_EQ(l.collisionCount, 0);
    }
}

// Level 5 is a day level, which shows that the lights are looked up even when the night look will
// not need them.
TEST_F(LevelManagerTest, StartFindsTheLightsOfTheBusInPlay) {
    enter(5, 2);
    EXPECT_TRUE(
        levels().BusLights.same_as(bus().find_child(LevelManager::kBusLightsName)->handle()));
}

// Written out here rather than taken from the class, so that the class's
// own list is checked.
bool rainy_night(int level) {
    for (int n : {2, 7, 11, 13, 14, 16, 19, 23, 25, 28, 33, 36, 37, 40, 43, 47, 48, 49, 50})
        if (n == level) return true;
    return false;
}
// Night without rain. The two lists share no level: 2 gives night and rain, 22 gives night with
// `Rain` off, and 1 is in neither and stays day.
bool dry_night(int level) {
    return level == 22 || level == 29 || level == 30 || level == 34;
}

TEST_F(LevelManagerTest, EveryLevelGetsTheLookOfItsNumberAHundredthOfASecondAfterTheStart) {
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The remainder takes the bus through 0 to 3, so the look is checked with every bus: level
        // 4 gets bus 0, level 7 gets bus 3.
        enter(level, level % 4);
        LevelManager& l = levels();
        // Still the authored day look right after the start.
        EXPECT_TRUE(l.DirLight->active_self());
        EXPECT_EQ(world.scene().render_settings().sky, l.Skybox[0]);
        // 0.02 s rounds to one frame of a sixtieth of a second, about 0.017 s, which is just past
        // the 0.01 s delay.
        wait(0.02);
        const bool night = rainy_night(level) || dry_night(level);
        EXPECT_EQ(LevelManager::is_night_level(level), night);
        EXPECT_EQ(l.DirLight->active_self(), !night);
        EXPECT_EQ(l.nightlight->active_self(), night);
        EXPECT_EQ(world.scene().render_settings().sky, night ? l.Skybox[1] : l.Skybox[0]);
        EXPECT_EQ(l.Walls[0]->active_self(), !night);
        EXPECT_EQ(l.Walls[1]->active_self(), night);
        EXPECT_EQ(l.BusLights->child(0).active_self(), night);
        EXPECT_EQ(l.BusLights->child(1).active_self(), night);
        EXPECT_EQ(l.Rain->active_self(), rainy_night(level));
    }
}

// A stored level outside the game never builds an empty town: the nearest
// level is played, the log says why, and the level event keeps the stored value.
TEST_F(LevelManagerTest, AStoredLevelOutsideTheGamePlaysTheNearestLevelWithAWarning) {
    const struct {
        std::optional<std::int32_t> stored;  // nothing: the key is missing
        std::int32_t played;
        const char* warning;
    } cases[] = {
        {51, 50, "the stored \"levelNumber\" holds 51, outside 1 to 50: playing level 50"},
        {2147483647, 50, "holds 2147483647, outside 1 to 50: playing level 50"},
        {0, 1, "the stored \"levelNumber\" holds 0, outside 1 to 50: playing level 1"},
        {-7, 1, "holds -7, outside 1 to 50: playing level 1"},
        {std::nullopt, 1, "no \"levelNumber\" is stored: playing level 1"},
    };
    for (const auto& c : cases) {
        const std::string stored = c.stored ? std::to_string(*c.stored) : "missing";
        SCOPED_TRACE(stored);
        log->clear();
        analytics.clear();
        enter(c.stored.value_or(0), 1);
        // `enter` can only store a number, so the missing key needs a second load. The first one
        // ran with 0 and left its own warning and `LevelStart0`; both records are cleared so that
        // only the second load is judged.
        if (!c.stored) {
            store.delete_key(pref_key::kLevelNumber);
            log->clear();
            analytics.clear();
            ASSERT_TRUE(world.load_immediately(scene_name::kGamePlay));
        }
        LevelManager& l = levels();
        EXPECT_EQ(l.levelNumber, c.played);
        EXPECT_TRUE(l.levels[c.played - 1]->active_self());
        EXPECT_EQ(active_count(l.levels), 1);
        EXPECT_TRUE(bus().active_self());
        const Transform& marker = l.startPos[c.played - 1]->transform();
        EXPECT_LT(glm::length(bus().transform().position() - marker.position()), 1e-4f);
        EXPECT_THAT(analytics.events(),
                    ElementsAre("LevelStart" + std::to_string(c.stored.value_or(0))));
        // Counts only warnings that carry the manager's tag and contain the expected piece of
        // text, so other log lines do not matter and a repeated warning fails.
        int warnings = 0;
        for (const auto& r : log->records())
            warnings += r.level == LogLevel::Warning && r.tag == "LevelManager" &&
                        r.text.find(c.warning) != std::string::npos;
        EXPECT_EQ(warnings, 1) << stored;
        EXPECT_EQ(store.get_int(pref_key::kLevelNumber), c.stored.value_or(0))
            << "the stored value is left as it is";
        EXPECT_FALSE(any_errors());
    }
}

// Index 4 is one past the last bus. The level is shown before the bus is chosen, and the level
// event comes after, so the first happens and the second does not.
TEST_F(LevelManagerTest, ABusIndexWithoutAnEntryLeavesTheLevelShownAndNoBus) {
    enter(9, 4);
    EXPECT_TRUE(levels().levels[8]->active_self());
    EXPECT_FALSE(levels().player.was_set());
    EXPECT_EQ(active_count(levels().players), 0);
    EXPECT_THAT(analytics.events(), IsEmpty());
}

// Level 2 is a rainy night, so with a bus `Rain` would be on. The light, sky and walls change
// before the bus lamps are reached, and those changes stay.
TEST_F(LevelManagerTest, WithoutABusTheNightLookStopsAtTheLamps) {
    enter(2, 7);
    LevelManager& l = levels();
    wait(0.02);
    EXPECT_FALSE(l.DirLight->active_self());
    EXPECT_TRUE(l.nightlight->active_self());
    EXPECT_EQ(world.scene().render_settings().sky, l.Skybox[1]);
    EXPECT_TRUE(l.Walls[1]->active_self());
    EXPECT_FALSE(l.Rain->active_self()) << "the steps after the lamps never ran";
    EXPECT_FALSE(any_errors());
}

TEST_F(LevelManagerTest, HitsCountOneTwoThreeAndTheThirdStartsTheFailSequenceInTheSameStep) {
    enter(6, 0);
    start_driving();
    LevelManager& l = levels();
    // A scale other than 1 makes a reset visible: it stays 0.5 after the first hit and becomes 1
    // with the second.
    world.clock().set_time_scale(0.5f);
    l.checkRespawnCount();
    EXPECT_EQ(text_of(l.HitsCout), "1");
    EXPECT_EQ(world.clock().time_scale(), 0.5f) << "the first hit changes nothing else";
    EXPECT_FALSE(shown(collision().fadepanel));
    l.checkRespawnCount();
    EXPECT_EQ(text_of(l.HitsCout), "2");
    EXPECT_EQ(world.clock().time_scale(), 1);
    EXPECT_FALSE(shown(collision().fadepanel));
    // No frame runs between this call and the checks, so the fade panel, the kinematic body and
    // the zeroed count must all come from the call itself.
    l.checkRespawnCount();
    EXPECT_EQ(text_of(l.HitsCout), "3");
    EXPECT_TRUE(shown(collision().fadepanel));
    EXPECT_TRUE(body().kinematic());
    EXPECT_EQ(l.collisionCount, 0) << "the count is back at 0 while the text still shows 3";
}

TEST_F(LevelManagerTest, AFailingAnalyticsServiceDoesNotInterruptTheWake) {
    // Set before `enter`, because the level event is sent while the scene loads.
    analytics.set_failing(true);
    enter(14, 3);
    EXPECT_EQ(analytics.failed_calls(), 1);
    EXPECT_TRUE(bus().active_self());
    EXPECT_EQ(vehicle().idle_engine_volume, 0) << "the step after the event still ran";
    EXPECT_EQ(vehicle().max_engine_volume, 0);
}

}  // namespace
}  // namespace vm
