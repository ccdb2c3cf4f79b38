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

// The bus members point into the current scene, so a test that loads again must assign the bus
// again.
struct BusDriveTest : test::SceneTest {
    test::TestBus bus;

    void SetUp() override {
        // Systems belong to the world and not to the scene, so they are added once even when a
        // test reloads.
        add_vehicle_systems(world);
        load([&](Scene& s) {
            test::make_ground(s);
            bus = test::make_bus(s);
        });
    }
    // The input's fields are gas, brake and steer in that order, so an empty input is no pedal
    // with the wheels straight. It stays in force until another replaces it.
    void drive(DriveInput in, double seconds) {
        bus.vehicle->set_external_input(in);
        // Adding a half rounds to the nearest frame, so that 0.1 s gives six frames even if the
        // product falls just short.
        run(static_cast<int>(seconds * 60 + 0.5));
    }
    // Seconds of `in` until the speed passes `speed` (or -1 within `limit` s).
    double until_faster(DriveInput in, float speed, double limit) {
        // Time counts from this call, not from the start of the test, and the input stays applied
        // after the return.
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
    // The two seconds already driven are added, so the total runs from standstill to about 13.9
    // m/s.
    const double to_50 = 2 + until_faster({1, 0, 0}, 50 * kKmh, 20);
    EXPECT_GT(to_50, 6);
    EXPECT_LT(to_50, 10);
    // Long enough for the speed to level off, so the check after five more seconds compares two
    // settled values.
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
    // The cap of 600 frames, ten seconds, keeps the test finite if the bus never slows down.
    for (; frames < 600 && bus.speed() > 0.05f; ++frames) {
        run(1);
        slowest = std::min(slowest, bus.speed());
    }
    // A brake held at a standstill means reverse, so this catches a stop that overshoots into
    // rolling back.
    EXPECT_GT(slowest, -0.1f);
    const float metres = glm::length(at() - from);
    // Stopping from 13.9 m/s in 13 m takes about 7.4 m/s^2 and just under two seconds.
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
    // In a third of a second the bus sheds at least 2 m/s, from 4.5 or more to under 2.5. That is
    // 6 m/s^2 or more, well above what the engine gives when pulling away, so it must be braking.
    EXPECT_GT(bus.speed(), -2.5f);
    drive({1, 0, 0}, 2);
    EXPECT_GT(bus.speed(), 2);
}

TEST_F(BusDriveTest, WithNoPedalItCoastsToAStopAndStaysThere) {
    drive({1, 0, 0}, 2);
    drive({}, 1);
    // One second without a pedal leaves most of the speed: coasting is a gentle drag and not a
    // brake.
    const float coasting = bus.speed();
    EXPECT_LT(coasting, 5);
    EXPECT_GT(coasting, 4);
    drive({}, 20);
    EXPECT_NEAR(bus.speed(), 0, 0.01f);
    const Vec3 stopped = at();
    // Two further seconds show that the bus has really come to rest and does not creep.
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
        // A fresh scene for each side, so the left turn starts from the same pose as the right
        // one.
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
        // Yaw reads from 0 to 360, so a left turn of 30 degrees shows as 330 and is mirrored back
        // to 30.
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
        // Sideways acceleration is speed times yaw rate. The full 35 degree lock at 14 m/s would
        // ask for about 23 m/s^2, far beyond the limit checked below.
        sharpest = std::max(sharpest, std::abs(bus.speed() * bus.body->angular_velocity.y));
    }
    EXPECT_GT(sharpest, 3) << "m/s^2 sideways: it does turn";
    EXPECT_LT(sharpest, 5.5f) << "m/s^2 sideways: but the lock shrinks with speed";
    EXPECT_GT(bus.speed(), 10) << "it neither spins nor scrubs its speed away";
}

TEST_F(BusDriveTest, ItDrivesAlongWhereverItIsHeaded) {
    // The heading is set on the transform, so the physics body has to take it over before it
    // drives off along +x.
    bus.object->transform().set_euler_angles({0, 90, 0});
    drive({1, 0, 0}, 2);
    EXPECT_GT(at().x, 4);
    EXPECT_NEAR(at().z, 0, 1e-2f);
    EXPECT_NEAR(yaw(), 90, 0.1f);
}

TEST_F(BusDriveTest, ItsDrawnWheelsSteeringWheelNeedleAndDoorLampFollowTheDrive) {
    auto part = [&](const char* name) { return &bus.object->create_child(name); };
    SceneObject* pivot = part("SteerPivot");
    SceneObject* wheel = part("Wheel");
    SceneObject* column = part("SteeringColumn");
    SceneObject* needle = part("Needle");
    SceneObject* lamp = part("DoorLamp");
    VehicleController& v = *bus.vehicle;
    // The parts are bare objects made after the load. The controller gets their handles and moves
    // them as it runs.
    v.steer_pivots = {pivot->handle()};
    v.wheels = {wheel->handle()};
    v.steering_column = column->handle();
    v.speed_needle = needle->handle();
    v.standing_lamp = lamp->handle();
    // Brings angles into the range from -180 to 180, so that 350 reads as -10 and can be compared
    // with signed values.
    auto turn = [](SceneObject* o) {
        Vec3 e = o->transform().local_euler_angles();
        for (int i = 0; i < 3; ++i)
            e[i] = e[i] > 180 ? e[i] - 360 : e[i];
        return e;
    };
    // How far the top of the wheel has gone forward about the axle, degrees.
    auto rolled_to = [&] {
        // Follows the direction of the wheel's top, because Euler pitch folds back past 90
        // degrees. A quarter turn forward moves the top to +z and gives 90.
        const Vec3 top = wheel->transform().local_rotation() * Vec3{0, 1, 0};
        return glm::degrees(std::atan2(top.z, top.y));
    };
    auto same_angle = [](float a, float b) {
        // Compares around the circle: 359.99 and 0.01 differ by 0.02. The steering ratio can take
        // the column past half a turn, where plain subtraction would fail.
        return std::abs(std::remainder(a - b, 360.0f)) < 0.05f;
    };

    drive({}, 0.1);
    EXPECT_TRUE(lamp->active_self()) << "standing: the doors may open";
    drive({0.6f, 0, 0.5f}, 1.5);
    EXPECT_FALSE(lamp->active_self());
    EXPECT_GT(v.wheel_steer_degrees(), 3) << "the front wheels turned right";
    EXPECT_NEAR(turn(pivot).y, v.wheel_steer_degrees(), 0.01f);
    EXPECT_TRUE(same_angle(turn(column).z, -v.wheel_steer_degrees() * v.steering_ratio))
        << "the steering wheel turns clockwise for a right turn: " << turn(column).z;
    // The factor 3.6 turns m/s into km/h, and the needle swings towards negative z as speed rises.
    EXPECT_NEAR(turn(needle).z, -bus.speed() * 3.6f * v.needle_degrees_per_kmh, 0.5f);

    // Straight on, the wheel rolls a whole turn for every 2 pi r of road.
    drive({0.3f, 0, 0}, 2);
    const float before = rolled_to();
    const float speed = bus.speed();
    run(1);
    // Undoes the jump at half a turn: going from 175 to -179 is 6 degrees forward, not 354 back.
    const float rolled = std::remainder(rolled_to() - before, 360.0f);
    // Speed over radius is the turn rate in radians a second, and a sixtieth of it falls in one
    // frame. At 3 m/s and a radius of 0.5 m that is about 5.7 degrees.
    EXPECT_NEAR(rolled, glm::degrees(speed / v.tuning.wheel_radius) / 60, 0.1f);
    EXPECT_GT(rolled, 0) << "forward rolls the top of the wheel forward";
}

}  // namespace
}  // namespace vm
