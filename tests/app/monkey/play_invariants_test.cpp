/*
 * Checks play_fault in the driving scene at level 4, one rule at a time: the time scale, the
 * master volume, and the two panels that end a level. A bad clock or volume is put right before
 * the next check, since each expects one exact answer.
 */
#include "app/monkey/play_invariants.h"

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "driving/game_manager.h"
#include "engine/audio/master_volume.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

TEST(PlayInvariants, TheClockTheVolumeAndOneWayToEndALevel) {
    test::TempDir dir;
    GameApp app({dir.path(), true});
    app.prefs().set_int("levelNumber", 4);
    ASSERT_TRUE(app.world().load_immediately("GamePlay"));
    World& world = app.world();
    // The volume is static and may still hold what an earlier test set.
    MasterVolume::set(1);
    EXPECT_EQ(play_fault(world), std::nullopt);

    world.clock().set_time_scale(0);
    EXPECT_EQ(play_fault(world), "the time scale is 0.000000, not 1");
    world.clock().set_time_scale(1);

    MasterVolume::set(0.5f);
    EXPECT_EQ(play_fault(world), "the master volume is 0.500000, not 0 or 1");
    MasterVolume::set(0);
    EXPECT_EQ(play_fault(world), std::nullopt);
    MasterVolume::set(1);

    GameManager& game = *GameManager::instance.get();
    // One panel alone is a proper end; only both together are a fault.
    game.levelCompleteMenu->set_active(true);
    EXPECT_EQ(play_fault(world), std::nullopt);
    game.levelFailMenu->set_active(true);
    EXPECT_EQ(play_fault(world), "level 4 shows both the complete and the fail panel");
}

}  // namespace
}  // namespace vm::app
