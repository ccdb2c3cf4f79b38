/*
 * Lets an Autopilot drive a physical test bus along a route and measures how well it keeps to it.
 * Each frame the tests pass the bus's transform and forward speed to steer(), hand the resulting
 * input to the VehicleController and run one frame, so the steering always answers the latest
 * motion. The last test calls steer() alone, without simulating.
 */
#include "engine/vehicle/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/scene_test.h"
#include "support/test_bus.h"

namespace vm {
namespace {

// A road: 60 m north, a quarter turn right of radius 28 m, 60 m east.
std::vector<Vec3> l_shaped_road() {
    std::vector<Vec3> points;
    for (float z = 0; z <= 60; z += 5)
        points.push_back({0, 0, z});
    // The arc turns about (28, 60). At 30 degrees it gives x = 28 - 24.2 = 3.8 and z = 60 + 14 =
    // 74. It starts at 10 degrees, and the next stretch at 33, so that no corner point is
    // repeated.
    for (int i = 1; i <= 9; ++i) {
        float a = glm::radians(10.0f * i);
        points.push_back({28 - 28 * std::cos(a), 0, 60 + 28 * std::sin(a)});
    }
    for (float x = 33; x <= 88; x += 5)
        points.push_back({x, 0, 88});
    return points;
}

// Takes the nearest point on any segment, ignoring height. Neighbouring points must differ, or the
// division by the squared segment length breaks down; a route of fewer than two points yields 1e9.
float distance_to(const std::vector<Vec3>& route, Vec3 p) {
    p.y = 0;
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        Vec3 a = route[i], ab = route[i + 1] - route[i];
        // Clamping keeps the nearest point between the segment's ends instead of on its endless
        // line.
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

struct AutopilotTest : test::SceneTest {
    SceneObject* bus = nullptr;
    RigidBody* body = nullptr;
    VehicleController* vehicle = nullptr;

    void SetUp() override {
        add_vehicle_systems(world);
        load([&](Scene& s) {
            test::make_ground(s);
            test::TestBus b = test::make_bus(s);
            bus = b.object;
            body = b.body;
            vehicle = b.vehicle;
        });
    }
    // Signed: negative while rolling backwards, hence the abs() where a standstill is tested.
    float speed() const { return glm::dot(body->velocity, bus->transform().forward()); }
};

TEST_F(AutopilotTest, FollowsABendingRoadToItsEndAndStops) {
    const auto road = l_shaped_road();
    Autopilot pilot(road);
    float worst = 0, fastest = 0;
    int frames = 0;
    // Finishing the route is not enough to end the loop, the bus must also have stopped. Otherwise
    // it runs out at 3600 frames.
    for (; frames < 60 * 60 && !(pilot.finished() && std::abs(speed()) < 0.05f); ++frames) {
        vehicle->set_external_input(pilot.steer(bus->transform(), speed()));
        run(1);
        worst = std::max(worst, distance_to(road, bus->transform().position()));
        fastest = std::max(fastest, speed());
    }
    EXPECT_TRUE(pilot.finished());
    EXPECT_LT(frames, 60 * 60) << "within a minute";
    EXPECT_LT(worst, 1.5f) << "metres off the road's centre line at worst";
    EXPECT_LT(fastest, 11.0f);
    EXPECT_GT(bus->transform().position().x, 80);
}

TEST_F(AutopilotTest, StartingTurnedAwayItSteersBackOntoTheRoute) {
    // Yaw 60 points the bus well to the right of a route that runs straight along +z, so it first
    // drifts towards +x.
    bus->transform().set_euler_angles({0, 60, 0});
    Autopilot pilot({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    for (int i = 0; i < 60 * 25 && !pilot.finished(); ++i) {
        vehicle->set_external_input(pilot.steer(bus->transform(), speed()));
        run(1);
    }
    EXPECT_TRUE(pilot.finished());
    EXPECT_LT(std::abs(bus->transform().position().x), 2.5f);
}

TEST_F(AutopilotTest, AnEmptyOrFinishedRouteBrakes) {
    Autopilot none({});
    DriveInput in = none.steer(bus->transform(), 5);
    EXPECT_EQ(in.throttle, 0);
    EXPECT_EQ(in.brake, 1);
    // The brake depends on speed: full at 5, released at 0.
    EXPECT_EQ(none.steer(bus->transform(), 0).brake, 0) << "at rest it stays at rest";
}

}  // namespace
}  // namespace vm
