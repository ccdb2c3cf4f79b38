/*
 * Follows the switch from menu to driving scene on the world's clock. loadSelectedLevel shows the
 * panel, waits out a lead time, starts a load with activation held back, and lets go one second
 * after the load is ready. The tests watch this through the manager's own LoadOperation, read with
 * test::field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/clock.h"
#include "menu/menu_fixture.h"
#include "support/fields.h"

namespace vm {
namespace {

struct LoadingTest : test::MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        // A scene with a single object loads at once, so the time measured is the routine's own
        // waiting.
        world.scenes().register_scene("GamePlay", [](Scene& s) { s.create("Driving"); });
        open_menu(false);
    }
    // Empty until the lead time is over and the load has begun.
    std::shared_ptr<LoadOperation> sync() {
        return test::field<std::shared_ptr<LoadOperation>>(*gui, "sync");
    }
};

TEST_F(LoadingTest, AnInstantLoadStillKeepsTheLoadingPanelUpForSixPointEightSeconds) {
    gui->selectLevel(4);
    const double started = world.clock().time();
    gui->loadSelectedLevel();
    ObjRef panel = gui->loadPanel;
    double replaced_at = -1;
    double load_started_at = -1;
    // Stops after 600 frames, ten seconds, so a switch that never comes fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 60 * 10 && replaced_at < 0; ++frame) {
        // Checked before the frame runs, because the panel ends with the menu scene.
        ASSERT_TRUE(panel->active_in_hierarchy()) << "at " << world.clock().time() - started;
        if (load_started_at < 0 && sync()) load_started_at = world.clock().time() - started;
        run(1);
        if (world.scene().name() == "GamePlay") replaced_at = world.clock().time() - started;
    }
    ASSERT_GT(replaced_at, 0) << "the driving scene never came";
    EXPECT_GE(load_started_at, GuiManager::kLoadLeadSeconds - 1e-6);
    // Frames are 1/60 s, so the start may be seen a little late; the 1e-6 above absorbs rounding
    // in the summed time.
    EXPECT_LT(load_started_at, GuiManager::kLoadLeadSeconds + 2.0 / 60);
    EXPECT_GE(replaced_at, 6.8 - 1e-6);
    EXPECT_LT(replaced_at, 6.8 + 3.0 / 60);
    EXPECT_FALSE(panel.alive()) << "the menu ended with the switch";
}

TEST_F(LoadingTest, AProgressOfExactlyPointNineCountsAsLoaded) {
    gui->loadSelectedLevel();
    wait(GuiManager::kLoadLeadSeconds + 0.1);
    // This shared copy keeps the operation alive after the menu is gone, so is_done() can still be
    // asked at the end.
    std::shared_ptr<LoadOperation> load = sync();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->scene_name(), "GamePlay");
    // Held back, the load rests at exactly the ready mark...
    EXPECT_EQ(load->progress(), GuiManager::kLoadReadyProgress);
    EXPECT_FALSE(load->allow_activation());
    EXPECT_EQ(world.scene().name(), "MainMenu");
    // ...and the routine goes on from there: one second later it lets go.
    wait(0.85);
    EXPECT_FALSE(load->allow_activation());
    wait(0.1);
    EXPECT_EQ(world.scene().name(), "GamePlay");
    EXPECT_TRUE(load->is_done());
}

}  // namespace
}  // namespace vm
