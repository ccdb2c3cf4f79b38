// The scenario host's driving capabilities against the real game: the bus in
// play, its vehicle package, contacts as the physics layer begins them, and
// the autopilot that plays a level through.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/game_scenario_host.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/physics/volume.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

// Members are built in order, directory, app, host, and destroyed in reverse, so the data
// directory outlasts the app that uses it.
struct HostDrivingTest : ::testing::Test {
    test::TempDir dir;
    GameApp app{GameConfig{dir.path(), true}};
    GameScenarioHost host{app};

    void SetUp() override {
        // The input scheme is chosen through a static call, not per app, so it is set again here
        // to keep one test's choice out of the next.
        VehicleController::select_input_scheme(InputScheme::Default);
        ASSERT_TRUE(app.world().load_immediately(scene_name::kMainMenu));
    }
    // Both values are stored before the scene loads, so that the level and bus it comes up with
    // are the ones asked for.
    void enter(int level, int bus) {
        app.prefs().set_int(pref_key::kLevelNumber, level);
        app.prefs().set_int(pref_key::kCurrentPlayer, bus);
        ASSERT_TRUE(app.world().load_immediately(scene_name::kGamePlay));
    }
    void wait(double seconds) {
        // Counts in frames of a sixtieth of a second; the 0.5 rounds to the nearest whole frame,
        // so 0.15 s gives 9 frames and 5.1 s gives 306, even if the product falls just under.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            host.frame();
    }
    void start_engine() {
        wait(0.15);
        GameManager::instance->StartEngine();
        GameManager::instance->StartBus();
    }
    GameManager& game() { return *GameManager::instance; }
    std::string hits() { return LevelManager::instance->HitsCout->get<Text>().text; }
};

TEST_F(HostDrivingTest, TheBusInPlayAndItsVehiclePackage) {
    EXPECT_EQ(host.bus(), nullptr) << "the menu has no bus";
    enter(6, 3);
    ASSERT_NE(host.bus(), nullptr);
    EXPECT_EQ(host.bus(), LevelManager::instance->players[3].get());
    EXPECT_EQ(host.engine_volumes(), (std::pair<float, float>{0, 0}));
    EXPECT_EQ(host.input_scheme(), -1);
    EXPECT_TRUE(host.chase_camera_orbit());
    start_engine();
    // No frame runs between StartBus and these reads, so they see the volumes as the start calls
    // left them, with the bus still at speed 0.
    EXPECT_EQ(host.engine_volumes(), (std::pair<float, float>{0.056f, 0.019f}));
    EXPECT_EQ(host.bus_speed(), 0);
}

TEST_F(HostDrivingTest, AContactBegunByAScriptIsNotBegunAgainByThePhysics) {
    enter(4, 0);
    start_engine();
    // Starting from zero coins makes the final balance equal to what this level paid out.
    app.prefs().set_int(pref_key::kCoins, 0);
    auto& line = app.world().scene().create("Line");
    line.set_tag("finishline");
    // The box is placed on the bus itself, so the physics finds the same overlap that
    // begin_contact reports by hand. The four seconds that follow give it time to begin the
    // contact again, and a second completion would push the coins past 300.
    line.transform().set_position(host.bus()->transform().position());
    auto& box = line.add<BoxVolume>();
    box.is_trigger = true;
    host.begin_contact(*host.bus(), box);
    wait(4);
    EXPECT_TRUE(game().levelCompleteMenu->active_self());
    EXPECT_EQ(app.prefs().get_int(pref_key::kCoins), 300) << "one completion, not two";
}

TEST_F(HostDrivingTest, DriveEndsAsTheLevelEnds) {
    enter(4, 1);
    EXPECT_EQ(host.drive(10), DriveOutcome::TimedOut)
        << "the bus is held still before the engine starts";
    start_engine();
    EXPECT_EQ(host.drive(300), DriveOutcome::Completed);
    // While driving, the autopilot steers through external input; an empty value shows that drive
    // gave it up on completion.
    EXPECT_FALSE(host.bus()->get<VehicleController>().external_input().has_value())
        << "the player's controls are back";

    // Loading the scene again replaces the completed level with a fresh one, so the hits below
    // count from the start.
    enter(4, 1);
    start_engine();
    // Each hit uses a new obstacle placed where the bus is now, so each is a separate contact. The
    // 306 frames after each one let the game finish handling it before the next. After the third
    // the level has failed, and drive reports that instead of timing out.
    for (int hit = 0; hit < 3; ++hit) {
        auto& o = app.world().scene().create("Obstacle");
        o.set_tag("GameOver");
        o.transform().set_position(host.bus()->transform().position());
        host.begin_contact(*host.bus(), o.add<BoxVolume>());
        wait(5.1);
    }
    EXPECT_EQ(host.drive(10), DriveOutcome::Failed);
}

// A level driven in short pieces: each drive goes on along the route, so
// the pieces get as far as one long drive. (On level 7 a drive that began
// the route again turned the bus round for a way point it had passed.)
TEST_F(HostDrivingTest, ADriveGoesOnFromWhereTheLastOneStopped) {
    enter(7, 1);
    start_engine();
    DriveOutcome outcome = DriveOutcome::TimedOut;
    for (int piece = 0; piece < 150 && outcome == DriveOutcome::TimedOut; ++piece)
        outcome = host.drive(2);
    EXPECT_EQ(outcome, DriveOutcome::Completed);
    EXPECT_EQ(hits(), "0");
}

// Every level driven through by the autopilot is a scenario of its own on
// the optimised build (scripts/drive-levels, from scripts/test).

}  // namespace
}  // namespace vm::app
