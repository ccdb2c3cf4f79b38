#include "app/headless_bench.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/bench_support.h"
#include "app/driving_bench.h"
#include "app/game_app.h"
#include "content/level_table.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/autopilot.h"
#include "engine/vehicle/drive_route.h"
#include "engine/vehicle/vehicle_controller.h"
#include "progress/scene_names.h"

namespace vm::app {

namespace {

using Clock = BenchClock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 3600;  // a minute of game time

// The busiest level, counted from 1 (a level is built only when shown, so
// its data tells).
int busiest_level() {
    return content::busiest_level(content::LevelTable::shipped());
}

bool shown(const ObjRef& panel) {
    const SceneObject* o = panel.get();
    return o && o->active_in_hierarchy();
}

// The bus of `level` with its engine running, driven along the level's
// route by the autopilot through its drive input; back to the start when the
// level ends. headless_fps counts the autopilot's time too, the frame
// figures only the game's frame.
class Drive {
public:
    Drive(GameApp& app, int level) : app_(app), level_(level) { enter(); }

    // The autopilot's input for the coming frame, as a player's hands
    // would give it (not part of the game's frame).
    void steer() {
        GameManager* game = GameManager::instance.get();
        if (!game || shown(game->levelCompleteMenu) || shown(game->levelFailMenu)) enter();
        SceneObject* bus = bus_.get();
        if (!bus) throw std::runtime_error("the bus in play is gone");
        const float speed = glm::dot(bus->get<RigidBody>().velocity, bus->transform().forward());
        bus->get<VehicleController>().set_external_input(pilot_->steer(bus->transform(), speed));
    }

private:
    void enter() {
        start_level(app_, level_);
        SceneObject* level = LevelManager::instance->levels[level_ - 1].get();
        const SceneObject* route = level ? level->find_child("Route") : nullptr;
        if (!route) throw std::runtime_error("level " + std::to_string(level_) + " has no route");
        pilot_.emplace(route->get<DriveRoute>().points);
        bus_ = LevelManager::instance->player->handle();
    }

    GameApp& app_;
    int level_;
    std::optional<Autopilot> pilot_;
    Handle<SceneObject> bus_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

void run_headless_bench(std::ostream& out, const std::string& scratch_dir) {
    ScratchDir dir(scratch_dir);
    GameApp app({dir.path(), true});
    // The menu sets what the driving scene reads (the level count).
    app.world().load_immediately(scene_name::kMainMenu);
    const int level = busiest_level();
    Drive drive(app, level);

    std::vector<double> physics_us, logic_us;
    physics_us.reserve(kFrames);
    logic_us.reserve(kFrames);
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        drive.steer();
        const auto t = Clock::now();
        app.frame(kFrame);
        const double frame_us = std::chrono::duration<double, std::micro>(Clock::now() - t).count();
        const double step_us = app.world().last_fixed_steps_seconds() * 1e6;
        physics_us.push_back(step_us);
        logic_us.push_back(frame_us - step_us);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    const double physics = median(physics_us);
    const double logic = median(logic_us);
    print(out, "headless_bench_level", level, "level");
    print(out, "headless_fps", kFrames / seconds, "frames/s");
    print(out, "physics_step_us", physics, "us");
    print(out, "logic_frame_us", logic, "us");
    print(out, "logic_to_physics_ratio", physics > 0 ? logic / physics : 0, "");
}

}  // namespace vm::app
