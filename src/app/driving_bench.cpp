/*
 * Times the driving scene in five parts: its load, the physics step, the vehicle and audio
 * systems' frame work, and the whole frame. An autopilot steers the bus during the physics and
 * whole-frame parts, so that they measure real driving. start_level() and AutopilotDrive also
 * serve other benchmarks that need a level under way.
 */
#include "app/driving_bench.h"

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/bench_support.h"
#include "app/game_app.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "engine/vehicle/autopilot.h"
#include "engine/vehicle/drive_route.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"

namespace vm::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLoads = 5;
// At 60 steps a second this is 50 seconds of game time.
constexpr int kSteps = 3000;
constexpr int kLastLevel = 50;

}  // namespace

AutopilotDrive::AutopilotDrive(GameApp& app, int level)
    : pilot_(enter(app, level)), bus_(LevelManager::instance->player.get()) {}

void AutopilotDrive::steer() {
    // Speed along the bus's nose, negative when it rolls backwards; sideways sliding does not
    // count.
    float speed = glm::dot(bus_->get<RigidBody>().velocity, bus_->transform().forward());
    bus_->get<VehicleController>().set_external_input(pilot_.steer(bus_->transform(), speed));
}

Autopilot AutopilotDrive::enter(GameApp& app, int level) {
    start_level(app, level);
    // Levels count from 1 and the list from 0, so level 50 is entry 49. The number is not checked
    // here.
    const auto& route = LevelManager::instance->levels[static_cast<std::size_t>(level - 1)]
                            ->find_child("Route")
                            ->get<DriveRoute>();
    const auto& bus = LevelManager::instance->player->get<VehicleController>();
    return Autopilot(route.points, Autopilot::settings_for(bus.tuning));
}

void start_level(GameApp& app, int level) {
    // The scene takes its level and bus from the preferences, so they are set before it loads.
    app.prefs().set_int(pref_key::kLevelNumber, level);
    app.prefs().set_int(pref_key::kCurrentPlayer, 0);
    if (!app.world().load_immediately(scene_name::kGamePlay))
        throw std::runtime_error("the driving scene did not load");
    for (int i = 0; i < 10; ++i)
        app.frame(kFrame);
    GameManager::instance->StartEngine();
}

void run_driving_bench(std::ostream& out, const std::string& scratch_dir) {
    ScratchDir dir(scratch_dir);
    GameApp app({dir.path(), true});
    app.world().load_immediately(scene_name::kMainMenu);
    app.prefs().set_int(pref_key::kLevelNumber, kLastLevel);

    auto start = BenchClock::now();
    for (int i = 0; i < kLoads; ++i)
        if (!app.world().load_immediately(scene_name::kGamePlay))
            throw std::runtime_error("the driving scene did not load");
    print(out, "gameplay_scene_load_ms", us_since(start, kLoads) / 1000.0, "ms");

    World& world = app.world();
    // These pointers are used across the scene reloads below, so the systems have to outlive a
    // scene.
    auto* physics = world.find_system<PhysicsWorld>();
    auto* vehicles = world.find_system<VehicleSystem>();
    auto* audio = world.find_system<AudioSystem>();
    if (!physics || !vehicles || !audio) throw std::runtime_error("a game system is missing");

    std::unique_ptr<AutopilotDrive> drive;
    BenchClock::duration stepping{};
    for (int i = 0; i < kSteps; ++i) {
        // Back to the start now and then, so that the bus stays on its road.
        if (i % 600 == 0) {
            // Dropped before the new one is made, because it points at a bus in the scene that is
            // about to be replaced. This happens five times in the run, every 10 seconds of game
            // time.
            drive.reset();
            drive = std::make_unique<AutopilotDrive>(app, kLastLevel);
        }
        drive->steer();
        // As a frame does: the vehicle reads its input, the step drives by it.
        vehicles->frame_begin(world);
        // The clock covers the physics step alone; steering, input and the level reloads stay
        // outside it.
        const auto t = BenchClock::now();
        physics->fixed_step(world, kFrame);
        stepping += BenchClock::now() - t;
    }
    print(out, "driving_physics_step_mean_us",
          std::chrono::duration<double, std::micro>(stepping).count() / kSteps, "us");

    // No physics step runs in this loop, so the figure holds the vehicle system's own work only.
    start = BenchClock::now();
    for (int i = 0; i < kSteps; ++i) {
        vehicles->frame_begin(world);
        vehicles->before_gui(world);
    }
    print(out, "vehicle_system_frame_us", us_since(start, kSteps), "us");

    start = BenchClock::now();
    for (int i = 0; i < kSteps; ++i) {
        audio->frame_begin(world);
        audio->frame_end(world);
    }
    print(out, "audio_system_frame_us", us_since(start, kSteps), "us");

    drive.reset();
    drive = std::make_unique<AutopilotDrive>(app, kLastLevel);
    // Started after the level has loaded, so the load is not counted; the autopilot's steering is.
    start = BenchClock::now();
    for (int i = 0; i < kSteps; ++i) {
        drive->steer();
        app.frame(kFrame);
    }
    print(out, "driving_frame_us", us_since(start, kSteps), "us");
}

}  // namespace vm::app
