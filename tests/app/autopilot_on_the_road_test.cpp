// The autopilot drives a long bus through a winding level with its body on
// the carriageway: in the tight bends to the right the rear of a 12 m or
// 13 m bus cut in over the kerb by up to 0.8 m when its way kept to the
// middle of the lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/game_app.h"
#include "app/game_scenario_host.h"
#include "content/level_table.h"
#include "driving/game_manager.h"
#include "engine/physics/volume.h"
#include "engine/prefs/pref_store.h"
#include "engine/vehicle/vehicle_controller.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0 ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Metres from p out past the nearest carriageway's edge (negative on one).
float beyond_the_road(const content::LevelData& level, Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (const content::RoadData& road : level.roads)
        for (std::size_t i = 1; i < road.points.size(); ++i)
            best = std::min(best, segment_distance(p, {road.points[i - 1].x, road.points[i - 1].z},
                                                   {road.points[i].x, road.points[i].z}) -
                                      road.width / 2);
    for (const content::JunctionData& j : level.junctions) {
        const float yaw = glm::radians(j.yaw);
        const Vec2 d = p - Vec2{j.position.x, j.position.z};
        const Vec2 ax{std::cos(yaw), -std::sin(yaw)}, az{std::sin(yaw), std::cos(yaw)};
        best = std::min(best, std::max(std::abs(glm::dot(d, ax)) - j.size.x / 2,
                                       std::abs(glm::dot(d, az)) - j.size.z / 2));
    }
    return best;
}

TEST(AutopilotOnTheRoadTest, ALongBusKeepsItsBodyOnTheCarriagewayThroughTightBends) {
    constexpr int kLevel = 44;         // winding, without roundabouts (their corners are flared)
    constexpr float kOverhang = 0.3f;  // what a corner may reach over the kerb
    const content::LevelData& level = content::LevelTable::shipped().levels[kLevel - 1];
    ASSERT_TRUE(level.roundabouts.empty());
    for (int bus : {1, 3}) {  // the Metro 12 and the Starliner
        SCOPED_TRACE("bus " + std::to_string(bus));
        test::TempDir dir;
        GameApp app{GameConfig{dir.path(), true}};
        GameScenarioHost host{app};
        VehicleController::select_input_scheme(InputScheme::Default);
        ASSERT_TRUE(app.world().load_immediately(scene_name::kMainMenu));
        app.prefs().set_int(pref_key::kLevelNumber, kLevel);
        app.prefs().set_int(pref_key::kCurrentPlayer, bus);
        ASSERT_TRUE(app.world().load_immediately(scene_name::kGamePlay));
        for (int i = 0; i < 9; ++i)
            host.frame();
        GameManager::instance->StartEngine();
        GameManager::instance->StartBus();
        float worst = -std::numeric_limits<float>::max();
        Vec3 where{0, 0, 0};
        DriveOutcome outcome = DriveOutcome::TimedOut;
        for (int step = 0; step < 3000 && outcome == DriveOutcome::TimedOut; ++step) {
            outcome = host.drive(0.1);
            const SceneObject* b = host.bus();
            const Vec3 size = b->get<BoxVolume>().size;
            for (float across : {-0.5f, 0.5f})
                for (float along : {-0.5f, 0.5f}) {
                    const Vec3 c =
                        b->transform().transform_point(Vec3{across * size.x, 0, along * size.z});
                    const float out = beyond_the_road(level, {c.x, c.z});
                    if (out > worst) worst = out, where = c;
                }
        }
        EXPECT_EQ(outcome, DriveOutcome::Completed);
        EXPECT_LT(worst, kOverhang) << "a corner of the bus passes " << worst
                                    << " m beyond the kerb at " << where.x << ", " << where.z;
    }
}

}  // namespace
}  // namespace vm::app
