/*
 * Drives a bus with timed pedal and steering input at 60 steps a second and checks its speed, its
 * place and the contacts it begins. SetUp builds the bus with a trigger shell as its child,
 * drive() sets the input and runs the steps, and trigger() puts boxes in the way. The bus and
 * those boxes write into one shared journal, so contacts() shows both sides of a touch in the
 * order they were told.
 */
#include "engine/physics/kinematic_drive_stand_in.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/recorder.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct StandInTest : test::SceneTest {
    SceneObject* bus = nullptr;
    RigidBody* body = nullptr;
    VehicleController* vehicle = nullptr;
    std::shared_ptr<test::Journal> journal = std::make_shared<test::Journal>();

    void SetUp() override {
        add_vehicle_systems(world);
        load([&](Scene& s) {
            bus = &s.create("Bus");
            body = &bus->add<RigidBody>();
            vehicle = &bus->add<VehicleController>();
            auto& recorder = bus->add<test::Recorder>();
            recorder.label = "bus";
            recorder.journal = journal;
            // The shell spans z -6 to 6 and height 0 to 3. It has neither a tag nor a recorder of
            // its own, so its touches are heard by the bus's recorder while the other side hears
            // "Untagged".
            auto& shell = bus->create_child("Shell");
            auto& v = shell.add<BoxVolume>();
            v.size = {2.5f, 3, 12};
            v.center = {0, 1.5f, 0};
            v.is_trigger = true;
        });
    }
    // The input stays set afterwards, so a later plain run() still drives with it. Adding 0.5
    // rounds to the nearest whole step: 0.5 s gives 30.5, cut to 30.
    void drive(DriveInput in, double seconds) {
        vehicle->set_external_input(in);
        run(static_cast<int>(seconds * 60 + 0.5));
    }
    // The contact lines of the journal, in order.
    test::Journal contacts() const {
        test::Journal out;
        for (const auto& line : *journal)
            if (line.find(":contact ") != std::string::npos) out.push_back(line);
        return out;
    }
    float speed() const { return glm::dot(body->velocity, bus->transform().forward()); }
    SceneObject& trigger(const char* name, const Vec3& at, const Vec3& size,
                         bool is_trigger = true) {
        auto& o = world.scene().create(name);
        o.set_tag(name);
        o.transform().set_position(at);
        auto& v = o.add<BoxVolume>();
        v.size = size;
        v.is_trigger = is_trigger;
        auto& r = o.add<test::Recorder>();
        r.label = name;
        r.journal = journal;
        world.settle();
        return o;
    }
};

TEST_F(StandInTest, ThrottleDrivesAlongTheHeadingUpToTopSpeed) {
    drive({1, 0, 0}, 2);
    EXPECT_NEAR(speed(), 6, 0.1f);  // 3 m/s^2
    // Half of 3 m/s^2 times 2 s squared is 6 m.
    EXPECT_NEAR(bus->transform().position().z, 6, 0.2f);
    EXPECT_NEAR(bus->transform().position().x, 0, 1e-4f);
    // Without a limit, ten more seconds would bring it to 36 m/s.
    drive({1, 0, 0}, 10);
    EXPECT_NEAR(speed(), 22, 1e-3f) << "held at the top speed";
}

TEST_F(StandInTest, SteeringRightTurnsRight) {
    drive({1, 0, 1}, 3);
    EXPECT_GT(bus->transform().position().x, 1);
    EXPECT_GT(body->angular_velocity.y, 0);
}

TEST_F(StandInTest, TheBrakeStopsTheBusAndThenReverses) {
    drive({1, 0, 0}, 2);
    drive({0, 1, 0}, 0.5);
    EXPECT_NEAR(speed(), 2, 0.15f);  // 8 m/s^2 off 6 m/s
    // The remaining 2 m/s are gone after 0.25 s; the other 0.25 s must not turn into 2 m/s
    // backwards.
    drive({0, 1, 0}, 0.5);
    EXPECT_NEAR(speed(), 0, 0.4f) << "stops rather than turning round at once";
    drive({0, 1, 0}, 3);
    EXPECT_LT(speed(), -4) << "held at a standstill it reverses";
    EXPECT_GE(speed(), -5);
}

TEST_F(StandInTest, WithNoPedalItCoastsToAStop) {
    drive({1, 0, 0}, 1);
    drive({0, 0, 0}, 10);
    // Compared exactly: coasting has to end at zero, not creep towards it or swing past it.
    EXPECT_EQ(speed(), 0);
}

TEST_F(StandInTest, AHeldStillBusDoesNotMoveAndIsReleasedFromRest) {
    drive({1, 0, 0}, 1);
    body->set_kinematic(true);
    const Vec3 at = bus->transform().position();
    drive({1, 0, 1}, 1);
    EXPECT_EQ(bus->transform().position(), at);
    body->set_kinematic(false);
    // The gas of the last drive still applies, and one step of it gives 3 / 60 = 0.05 m/s. Speed
    // kept from before the hold would show as about 3.05.
    run(1);
    EXPECT_NEAR(speed(), 0.05f, 1e-3f) << "one step of throttle from rest";
}

TEST_F(StandInTest, AnInactiveBusStaysWhereItIs) {
    bus->set_active(false);
    drive({1, 0, 0}, 1);
    EXPECT_EQ(bus->transform().position(), Vec3(0, 0, 0));
}

TEST_F(StandInTest, ATriggerBeginsOneContactPerEntryForBothSides) {
    trigger("Gate", {0, 1, 20}, {10, 2, 1});
    // The front starts at z 6 and the gate spans 19.5 to 20.5. Five seconds cover 37.5 m, which
    // leaves the rear at 31.5, well past it.
    drive({1, 0, 0}, 5);
    EXPECT_EQ(contacts(), (test::Journal{"bus:contact Gate", "Gate:contact Untagged"}))
        << "the bus hears of the gate, the gate of the bus's shell";
    // Out the far side, then back through it in reverse.
    journal->clear();
    drive({0, 1, 0}, 12);
    EXPECT_EQ(contacts(), (test::Journal{"bus:contact Gate", "Gate:contact Untagged"}));
}

TEST_F(StandInTest, StandingInsideATriggerDoesNotBeginAgain) {
    trigger("Pad", {0, 0, 0}, {20, 4, 30});
    // After 6 m the front is at z 12, still within the pad's edge at 15, so the two lines are one
    // begin told to both sides.
    drive({1, 0, 0}, 2);
    EXPECT_EQ(contacts().size(), 2u);
}

TEST_F(StandInTest, TwoSolidVolumesBeginNoTriggerContact) {
    bus->child(0).get<BoxVolume>().is_trigger = false;
    trigger("Wall", {0, 1, 10}, {10, 2, 1}, false);
    drive({1, 0, 0}, 4);
    EXPECT_TRUE(contacts().empty());
}

TEST_F(StandInTest, HiddenOrDisabledVolumesAreNotTouched) {
    trigger("Hidden", {0, 1, 0}, {4, 4, 4}).set_active(false);
    trigger("Off", {0, 1, 0}, {4, 4, 4}).get<BoxVolume>().set_enabled(false);
    drive({0, 0, 0}, 0.5);
    EXPECT_TRUE(contacts().empty());
}

TEST_F(StandInTest, ReshowingAnOverlappingTriggerBeginsAgain) {
    auto& pad = trigger("Pad", {0, 1, 0}, {4, 4, 4});
    run(2);
    ASSERT_EQ(contacts().size(), 2u);
    pad.set_active(false);
    run(2);
    pad.set_active(true);
    run(2);
    EXPECT_EQ(contacts().size(), 4u);
}

TEST_F(StandInTest, AContactBegunFromOutsideIsNotBegunAgainByTheNextStep) {
    auto& pad = trigger("Pad", {0, 1, 0}, {4, 4, 4});
    // Disabled during the first step, so that the begin() call below is what starts this contact.
    pad.get<BoxVolume>().set_enabled(false);
    run(1);
    pad.get<BoxVolume>().set_enabled(true);
    auto* tracker = world.find_system<ContactTracker>();
    tracker->begin(world, bus->child(0).get<BoxVolume>(), pad.get<BoxVolume>());
    EXPECT_EQ(contacts().size(), 2u);
    run(3);
    EXPECT_EQ(contacts().size(), 2u);
    EXPECT_TRUE(tracker->touching(bus->child(0).get<BoxVolume>(), pad.get<BoxVolume>()));
}

}  // namespace
}  // namespace vm
