// BulletVehicle: the bus as a raycast vehicle, driven through its
// controller's input as the player or the autopilot would. Bullet's headers
// stay in the physics sources, so it is driven through the physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/scene_test.h"
#include "support/test_bus.h"

namespace vm {
namespace {

constexpr float kKmh = 1 / 3.6f;  // m/s per km/h

struct BusDriveTest : test::SceneTest {
    test::TestBus bus;

    void SetUp() override {
        add_vehicle_systems(world);
        load([&](Scene& s) {
            test::make_ground(s);
            bus = test::make_bus(s);
        });
    }
    void drive(DriveInput in, double seconds) {
        bus.vehicle->set_external_input(in);
        run(static_cast<int>(seconds * 60 + 0.5));
    }
    // Seconds of `in` until the speed passes `speed` (or -1 within `limit` s).
    double until_faster(DriveInput in, float speed, double limit) {
        bus.vehicle->set_external_input(in);
        for (int frame = 1; frame <= limit * 60; ++frame) {
            run(1);
            if (bus.speed() >= speed) return frame / 60.0;
        }
        return -1;
    }
    float yaw() const { return bus.object->transform().euler_angles().y; }
    Vec3 at() const { return bus.object->transform().position(); }
};

TEST_F(BusDriveTest, ItStandsOnItsWheelsWithItsOriginOnTheGround) {
    drive({}, 2);
    EXPECT_NEAR(at().y, 0, 0.01f) << "the suspension holds it where it was put";
    EXPECT_NEAR(at().x, 0, 1e-4f);
    EXPECT_NEAR(at().z, 0, 1e-3f) << "on flat ground and with no pedal it does not creep";
    EXPECT_LT(glm::length(bus.body->velocity), 1e-3f);
    EXPECT_EQ(world.find_system<PhysicsWorld>()->counts().vehicles, 1u);
}

TEST_F(BusDriveTest, ItPullsAwayBrisklyAndIsHeldToTownSpeed) {
    drive({1, 0, 0}, 2);
    EXPECT_GT(bus.speed(), 4.5f);
    EXPECT_LT(bus.speed(), 5.6f);
    EXPECT_NEAR(at().x, 0, 1e-3f) << "straight ahead along +z";
    const double to_50 = 2 + until_faster({1, 0, 0}, 50 * kKmh, 20);
    EXPECT_GT(to_50, 6);
    EXPECT_LT(to_50, 10);
    drive({1, 0, 0}, 30);
    const float top = bus.speed();
    EXPECT_GT(top, 52 * kKmh);
    EXPECT_LT(top, 58 * kKmh);
    drive({1, 0, 0}, 5);
    EXPECT_NEAR(bus.speed(), top, 0.05f) << "held there";
}

TEST_F(BusDriveTest, ItStopsFromFiftyInAboutThirteenMetresWithoutTurningRound) {
    ASSERT_GT(until_faster({1, 0, 0}, 50 * kKmh, 20), 0);
    const Vec3 from = at();
    bus.vehicle->set_external_input(DriveInput{0, 1, 0});
    int frames = 0;
    float slowest = bus.speed();
    for (; frames < 600 && bus.speed() > 0.05f; ++frames) {
        run(1);
        slowest = std::min(slowest, bus.speed());
    }
    EXPECT_GT(slowest, -0.1f);
    const float metres = glm::length(at() - from);
    EXPECT_GT(metres, 10);
    EXPECT_LT(metres, 16);
    EXPECT_LT(frames / 60.0, 2.5);
}

TEST_F(BusDriveTest, TheBrakeHeldAtAStandstillReversesUpToWalkingPace) {
    drive({0, 1, 0}, 6);
    EXPECT_LT(bus.speed(), -4.5f);
    EXPECT_GT(bus.speed(), -5.1f);
    EXPECT_LT(at().z, -10) << "backwards along its heading";
    // Gas while rolling back brakes first, then drives forward.
    bus.vehicle->set_external_input(DriveInput{1, 0, 0});
    run(20);
    EXPECT_LT(bus.speed(), 0);
    EXPECT_GT(bus.speed(), -2.5f);
    drive({1, 0, 0}, 2);
    EXPECT_GT(bus.speed(), 2);
}

TEST_F(BusDriveTest, WithNoPedalItCoastsToAStopAndStaysThere) {
    drive({1, 0, 0}, 2);
    drive({}, 1);
    const float coasting = bus.speed();
    EXPECT_LT(coasting, 5);
    EXPECT_GT(coasting, 4);
    drive({}, 20);
    EXPECT_NEAR(bus.speed(), 0, 0.01f);
    const Vec3 stopped = at();
    drive({}, 2);
    EXPECT_LT(glm::length(at() - stopped), 0.01f);
}

TEST_F(BusDriveTest, ItTurnsBothWaysAsItsWheelbaseSays) {
    struct Case {
        float steer;
        float sign;  // of the heading change, degrees clockwise seen from above
    };
    for (Case c : {Case{1, 1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.steer);
        load([&](Scene& s) {
            test::make_ground(s);
            bus = test::make_bus(s);
        });
        drive({0.6f, 0, 0}, 2);
        drive({0.2f, 0, c.steer}, 1);
        const float v = bus.speed();
        // A bicycle with a 6 m wheelbase at full lock (35 degrees, walking pace).
        const float expected = v * std::tan(glm::radians(35.0f)) / 6;
        EXPECT_NEAR(bus.body->angular_velocity.y, c.sign * expected, 0.1f * expected);
        drive({0.2f, 0, c.steer}, 1);
        const float heading = c.sign > 0 ? yaw() : 360 - yaw();
        EXPECT_GT(heading, 20);
        EXPECT_LT(heading, 180);
        EXPECT_GT(at().x * c.sign, 0.5f);
    }
}

TEST_F(BusDriveTest, AFullTurnAtSpeedStaysWithinTheCorneringLimit) {
    ASSERT_GT(until_faster({1, 0, 0}, 14, 20), 0);
    float sharpest = 0;
    bus.vehicle->set_external_input(DriveInput{0.5f, 0, 1});
    for (int i = 0; i < 180; ++i) {
        run(1);
        sharpest = std::max(sharpest, std::abs(bus.speed() * bus.body->angular_velocity.y));
    }
    EXPECT_GT(sharpest, 3) << "m/s^2 sideways: it does turn";
    EXPECT_LT(sharpest, 5.5f) << "m/s^2 sideways: but the lock shrinks with speed";
    EXPECT_GT(bus.speed(), 10) << "it neither spins nor scrubs its speed away";
}

TEST_F(BusDriveTest, ItDrivesAlongWhereverItIsHeaded) {
    bus.object->transform().set_euler_angles({0, 90, 0});
    drive({1, 0, 0}, 2);
    EXPECT_GT(at().x, 4);
    EXPECT_NEAR(at().z, 0, 1e-2f);
    EXPECT_NEAR(yaw(), 90, 0.1f);
}

}  // namespace
}  // namespace vm
