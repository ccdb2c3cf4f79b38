/*
 * Feeds pedals, steer, speed, mass and a frame time to DriveTrain::step and checks the drive
 * force, brake force and wheel angle that come back. Expected values come from the default tuning
 * and from resistance(), so they move along with the tuning. The wheel angle carries over from one
 * step to the next, which makes the order of calls matter in the steering test, while each pedal
 * case starts with a new DriveTrain.
 */
#include "engine/vehicle/drive_train.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/math.h"

namespace vm {
namespace {

constexpr float kMass = 12000;  // kg
constexpr float kStep = 1.0f / 60;

TEST(DriveTrainTest, ThePedalsDependOnWhichWayTheVehicleMoves) {
    const VehicleTuning t;
    // One row holds the pedals from 0 to 1, a signed speed where negative means backward, and the
    // outcome to expect.
    struct Case {
        const char* name;
        float gas, brake, speed;
        enum { Forward, Backward, Brakes, Coasts } does;
    };
    // Direction decides what a pedal means: the one against the motion brakes, and it wins when
    // both are down. A speed of 0.1 still counts as a standstill, so the brake pedal reverses
    // there, while at 5 the same pedal brakes.
    const Case cases[] = {
        {"gas from rest", 1, 0, 0, Case::Forward},
        {"gas moving forward", 1, 0, 5, Case::Forward},
        {"brake moving forward", 0, 1, 5, Case::Brakes},
        {"both moving forward: the brake wins", 1, 1, 5, Case::Brakes},
        {"brake at a standstill reverses", 0, 1, 0.1f, Case::Backward},
        {"brake moving backward", 0, 1, -3, Case::Backward},
        {"gas moving backward brakes", 1, 0, -3, Case::Brakes},
        {"both moving backward: gas brakes", 1, 1, -3, Case::Brakes},
        {"both at a standstill: forward", 1, 1, 0, Case::Forward},
        {"no pedal", 0, 0, 5, Case::Coasts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveTrain train(t);
        const DriveCommand out = train.step({c.gas, c.brake, 0}, c.speed, kMass, kStep);
        // Rolling losses are part of brake_force in every outcome, so even a driving vehicle
        // expects this value and not zero.
        const float losses = train.resistance(c.speed, kMass);
        switch (c.does) {
            case Case::Forward:
                EXPECT_GT(out.drive_force, 0);
                EXPECT_FLOAT_EQ(out.brake_force, losses);
                break;
            case Case::Backward:
                EXPECT_LT(out.drive_force, 0);
                EXPECT_FLOAT_EQ(out.brake_force, losses);
                break;
            case Case::Brakes:
                EXPECT_EQ(out.drive_force, 0);
                EXPECT_FLOAT_EQ(out.brake_force, t.max_brake_force + losses);
                break;
            case Case::Coasts:
                EXPECT_EQ(out.drive_force, 0);
                // Engine braking joins the losses only when no pedal is down; the driving cases
                // above expect the losses alone.
                EXPECT_FLOAT_EQ(out.brake_force, t.engine_braking + losses);
                break;
        }
    }
}

TEST(DriveTrainTest, TheDriveForceIsCappedThenPowerLimitedThenGovernedAwayNearTopSpeed) {
    const VehicleTuning t;
    DriveTrain train(t);
    // At rest the power limit would divide by zero speed, so the cap on force is what holds here,
    // scaled by the pedal on the next line.
    EXPECT_FLOAT_EQ(train.step({1, 0, 0}, 0, kMass, kStep).drive_force, t.max_drive_force);
    EXPECT_FLOAT_EQ(train.step({0.5f, 0, 0}, 0, kMass, kStep).drive_force, t.max_drive_force / 2);
    // Force is power over speed. The check needs a tuning where max_power / 10 is not above
    // max_drive_force, or the cap would hide the power limit.
    EXPECT_FLOAT_EQ(train.step({1, 0, 0}, 10, kMass, kStep).drive_force, t.max_power / 10);
    EXPECT_EQ(train.step({1, 0, 0}, t.top_speed, kMass, kStep).drive_force, 0);
    // Halfway into the governor band half of the force is left. With a top speed of 20 and a band
    // of 2, for instance, the sample is taken at 19 and expects max_power / 19 / 2.
    const float fading =
        train.step({1, 0, 0}, t.top_speed - t.governor_band / 2, kMass, kStep).drive_force;
    EXPECT_NEAR(fading, t.max_power / (t.top_speed - t.governor_band / 2) / 2, 1);
    EXPECT_EQ(train.step({0, 1, 0}, -t.max_reverse_speed, kMass, kStep).drive_force, 0)
        << "reversing is governed too";
}

TEST(DriveTrainTest, TheWheelsTurnAtTheSteerRateUpToALockThatShrinksWithSpeed) {
    const VehicleTuning t;
    DriveTrain train(t);
    const float per_step = glm::radians(t.steer_rate_degrees) * kStep;
    EXPECT_NEAR(train.step({0, 0, 1}, 0, kMass, kStep).steer, per_step, 1e-6f);
    // One second of full steer, enough to reach the lock only if the steer rate covers
    // max_steer_degrees in about that time.
    for (int i = 0; i < 60; ++i)
        train.step({0, 0, 1}, 0, kMass, kStep);
    EXPECT_NEAR(train.step({0, 0, 1}, 0, kMass, kStep).steer, glm::radians(t.max_steer_degrees),
                1e-6f)
        << "full lock at walking pace";
    // The input jumps from 1 to -1, yet the wheels leave the full lock reached above by a single
    // step.
    EXPECT_NEAR(train.step({0, 0, -1}, 0, kMass, kStep).steer,
                glm::radians(t.max_steer_degrees) - per_step, 1e-6f)
        << "turning back goes at the same rate";

    EXPECT_FLOAT_EQ(train.steer_limit(0), glm::radians(t.max_steer_degrees));
    // These speeds must be high enough for cornering, not the mechanical lock, to set the limit; a
    // slower one would fail the first check.
    for (float v : {8.0f, 12.0f, 15.0f}) {
        SCOPED_TRACE(v);
        // The turn radius is wheelbase / tan(lock), so v * v / radius is the sideways
        // acceleration. From 8 to 12 m/s the tangent has to shrink by 2.25.
        const float lock = train.steer_limit(v);
        EXPECT_LT(lock, glm::radians(t.max_steer_degrees));
        // On a bicycle model the full lock asks for the cornering limit.
        EXPECT_NEAR(v * v * std::tan(lock) / t.wheelbase, t.max_cornering, 1e-3f);
    }
}

TEST(DriveTrainTest, InputThatIsNotANumberCountsAsLetGo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const VehicleTuning t;
    DriveTrain train(t);
    // Infinity is treated like NaN, as a released brake and not as a full one.
    const DriveCommand out = train.step({nan, inf, nan}, 5, kMass, kStep);
    EXPECT_EQ(out.steer, 0);
    EXPECT_FLOAT_EQ(out.brake_force, t.engine_braking + train.resistance(5, kMass))
        << "coasting: neither pedal counts";
    // The same train is used again, so the bad values of the step before must not have stayed in
    // its state.
    const DriveCommand held = train.step({2, -1, 0}, nan, kMass, kStep);
    EXPECT_FLOAT_EQ(held.drive_force, t.max_drive_force)
        << "a pedal past its travel is full, below it let go; an unknown speed is a standstill";
}

}  // namespace
}  // namespace vm
