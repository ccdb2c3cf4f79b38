/*
 * Runs the physics through a whole world with a test bus on the ground and checks where bodies end
 * up and which contacts are reported. The fixture loads the scene, and recorders on the bus and on
 * added boxes write each contact as a line in one shared journal. A test places its boxes, runs
 * frames, then reads positions, the journal and the physics' own counts. Changes made by code take
 * effect as frames run, so most checks follow a run. The last test builds two separate worlds and
 * compares them step by step.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/contact_tracker.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/recorder.h"
#include "support/scene_test.h"
#include "support/test_bus.h"

namespace vm {
namespace {

// The bus holds pointers into the loaded scene, so it is good only while that scene is. The
// physics pointer belongs to the world's system and stays in use after another scene is loaded.
struct PhysicsWorldTest : test::SceneTest {
    test::TestBus bus;
    PhysicsWorld* physics = nullptr;
    std::shared_ptr<test::Journal> journal = std::make_shared<test::Journal>();

    void SetUp() override {
        add_vehicle_systems(world);
        physics = world.find_system<PhysicsWorld>();
        load([&](Scene& s) {
            test::make_ground(s);
            bus = test::make_bus(s);
            // Hull and shell get different tags so that a box's recorder can tell which of them
            // touched it. Only the bus object is given a recorder here.
            bus.object->set_tag("Bus");
            bus.shell->object().set_tag("Shell");
            listen(*bus.object, "bus");
        });
    }
    // A recorder puts its own label in front and the other side's tag behind, as in "Gate:contact
    // Bus".
    void listen(SceneObject& o, const char* label) {
        auto& r = o.add<test::Recorder>();
        r.label = label;
        r.journal = journal;
    }
    // Input is gas, brake and steering, in that order. Adding a half rounds to the nearest frame,
    // so that 2.0 / 60 seconds is two frames even if the product comes out slightly below 2.
    void drive(DriveInput in, double seconds) {
        bus.vehicle->set_external_input(in);
        run(static_cast<int>(seconds * 60 + 0.5));
    }
    // A listening box volume tagged and labelled `name`, settled into the scene.
    SceneObject& box(const char* name, const Vec3& at, const Vec3& size, bool trigger = true) {
        auto& o = world.scene().create(name);
        o.set_tag(name);
        o.transform().set_position(at);
        auto& v = o.add<BoxVolume>();
        // The box is centred on its object: a crate 1 m high rests on the ground with its position
        // at 0.5 m.
        v.size = size;
        v.is_trigger = trigger;
        listen(o, name);
        world.settle();
        return o;
    }
    // How often `line` is in the journal.
    long heard(const std::string& line) const {
        return std::count(journal->begin(), journal->end(), line);
    }
    // Counts the lines of all recorders together, so a touch between two listening objects adds
    // two.
    long contacts() const {
        return std::count_if(journal->begin(), journal->end(), [](const std::string& l) {
            return l.find(":contact ") != std::string::npos;
        });
    }
    Vec3 at() const { return bus.object->transform().position(); }
};

TEST_F(PhysicsWorldTest, ABodyFallsOntoTheGroundAndComesToRestUnlessItHasNoGravity) {
    auto& crate = box("Crate", {5, 4, 0}, {1, 1, 1}, false);
    auto& body = crate.add<RigidBody>();
    body.mass = 50;
    auto& balloon = box("Balloon", {-5, 4, 0}, {1, 1, 1}, false);
    balloon.add<RigidBody>().use_gravity = false;
    // The box helper settled the crates before they had bodies, so the scene is settled again to
    // take the bodies in.
    world.settle();
    // Three seconds. Falling 3.5 m takes under one second in earth gravity, which leaves time to
    // come to rest.
    run(180);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.velocity), 0.01f);
    EXPECT_NEAR(balloon.transform().position().y, 4, 1e-4f);
    // The crate, the balloon and the bus.
    EXPECT_EQ(physics->counts().bodies, 3u);
    EXPECT_EQ(contacts(), 0) << "solid against solid is a collision, not a contact";
}

TEST_F(PhysicsWorldTest, MorePairsTouchingThanThePoolsHoldStillCollide) {
    // 640 crates on the ground: a pair each with it, more than the 512 that
    // the pools are made for.
    std::vector<SceneObject*> crates;
    // 32 columns and 20 rows, 2 m apart, starting at z = 10 to stay clear of the bus. The crates
    // are 1 m wide, so they do not touch each other and each one's pair is with the ground.
    for (int i = 0; i < 640; ++i) {
        auto& crate = box(
            "Crate", {static_cast<float>(i % 32) * 2 - 31, 1, static_cast<float>(i / 32) * 2 + 10},
            {1, 1, 1}, false);
        crate.add<RigidBody>().mass = 50;
        crates.push_back(&crate);
    }
    world.settle();
    run(90);
    for (SceneObject* crate : crates)
        ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, AHeldStillBusStaysPutAndIsReleasedFromRest) {
    drive({1, 0, 0}, 2);
    // The bus is moving at this point. Holding it must clear its velocity at once, before another
    // step runs.
    bus.body->set_kinematic(true);
    EXPECT_EQ(bus.body->velocity, Vec3(0, 0, 0));
    const Vec3 held = at();
    drive({1, 0, 1}, 1);
    EXPECT_EQ(at(), held);
    EXPECT_EQ(bus.body->velocity, Vec3(0, 0, 0));
    EXPECT_EQ(physics->counts().vehicles, 0u) << "its wheels are off while it is held";
    // Held, it stays wherever code puts it, in the air too.
    bus.object->transform().set_position(held + Vec3{0, 2, 0});
    drive({}, 1);
    EXPECT_EQ(at(), held + Vec3(0, 2, 0));

    bus.object->transform().set_position(held);
    bus.body->set_kinematic(false);
    // Two frames are too short to build up real speed, so a velocity kept from the earlier
    // two-second drive would show.
    drive({1, 0, 0}, 2.0 / 60);
    EXPECT_GT(bus.speed(), 0);
    EXPECT_LT(bus.speed(), 0.1f) << "a step of gas from rest, nothing kept from before";
    EXPECT_EQ(physics->counts().vehicles, 1u);
}

TEST_F(PhysicsWorldTest, APlaceOrAVelocitySetByCodeIsTakenUp) {
    drive({1, 0, 0}, 1);
    bus.object->transform().set_position({40, 0, 40});
    drive({1, 0, 0}, 0.5);
    EXPECT_NEAR(at().x, 40, 0.01f);
    EXPECT_GT(at().z, 41) << "it drives on from there";
    EXPECT_NEAR(at().y, 0, 0.02f);

    auto& puck = box("Puck", {0, 0.5f, -20}, {1, 1, 1}, false);
    auto& body = puck.add<RigidBody>();
    body.use_gravity = false;
    world.settle();
    // The puck goes through a frame at rest first, so that the velocity below is a change to a
    // body already being simulated and not its starting value.
    run(1);
    body.velocity = {3, 0, 0};
    // 3 m/s for 60 frames of a sixtieth of a second is 3 m.
    run(60);
    EXPECT_NEAR(puck.transform().position().x, 3, 0.1f);
}

TEST_F(PhysicsWorldTest, ATriggerBeginsOncePerEntryForBothSidesAndAgainAfterLeaving) {
    box("Gate", {0, 1.5f, 20}, {10, 2, 1});
    drive({1, 0, 0}, 5);
    // Half the body's length behind the bus's position is its rear, and the gate reaches from 19.5
    // to 20.5.
    ASSERT_GT(at().z - test::TestBus::kBody.z / 2, 20.5f) << "out the far side";
    EXPECT_EQ(heard("bus:contact Gate"), 1) << "the hull and the shell enter together: once";
    EXPECT_EQ(heard("Gate:contact Bus"), 1);
    EXPECT_EQ(heard("Gate:contact Shell"), 1);
    // One line from the bus and two from the gate, which hears the hull and the shell separately.
    EXPECT_EQ(contacts(), 3);
    // Back through it in reverse.
    journal->clear();
    // The brake alone first stops the bus, which is still rolling forward, and then backs it up,
    // hence the longer time.
    drive({0, 1, 0}, 14);
    ASSERT_LT(at().z + test::TestBus::kBody.z / 2, 19.5f);
    EXPECT_EQ(heard("bus:contact Gate"), 1);
    EXPECT_EQ(contacts(), 3);
}

TEST_F(PhysicsWorldTest, StandingInsideATriggerDoesNotBeginAgain) {
    // The pad appears around a bus that is already there, so being inside at the start counts as
    // one entry.
    box("Pad", {0, 0, 0}, {20, 4, 30});
    drive({1, 0, 0}, 2);
    EXPECT_EQ(heard("bus:contact Pad"), 1);
}

TEST_F(PhysicsWorldTest, FixedThingsNeverTouchEachOther) {
    // All three overlap at x = 30, away from the bus, and none has a body.
    box("Puddle", {30, 0, 0}, {4, 1, 4});
    box("Kerb", {30, 0.2f, 0}, {1, 1, 1}, false);
    box("Sign", {30, 0, 0}, {1, 4, 1});
    run(10);
    EXPECT_EQ(contacts(), 0) << "a trigger meets fixed solids and triggers only on a body";
    // The puddle, the sign and the bus's shell are the triggers; the kerb and the ground are the
    // solids.
    EXPECT_EQ(physics->counts().triggers, 3u);
    EXPECT_EQ(physics->counts().solids, 2u);
}

TEST_F(PhysicsWorldTest, HiddenOrDisabledVolumesAreNotTouchedAndReshownOnesBeginAgain) {
    auto& hidden = box("Hidden", {0, 1, 0}, {4, 4, 4});
    hidden.set_active(false);
    auto& off = box("Off", {0, 1, 0}, {4, 4, 4});
    off.get<BoxVolume>().set_enabled(false);
    run(30);
    EXPECT_EQ(contacts(), 0);
    hidden.set_active(true);
    off.get<BoxVolume>().set_enabled(true);
    run(2);
    EXPECT_EQ(heard("bus:contact Hidden"), 1);
    EXPECT_EQ(heard("bus:contact Off"), 1);
    off.get<BoxVolume>().set_enabled(false);
    // Frames have to run while the volume is off, so that the old touch ends and switching it on
    // is a new entry.
    run(2);
    off.get<BoxVolume>().set_enabled(true);
    run(2);
    EXPECT_EQ(heard("bus:contact Off"), 2);
    EXPECT_EQ(heard("bus:contact Hidden"), 1);
}

TEST_F(PhysicsWorldTest, ABusTakenOutOfPlayTouchesNothingAndComesBackWhereItWas) {
    drive({1, 0, 0}, 1);
    bus.object->set_active(false);
    const Vec3 left = at();
    // Put exactly where the bus disappeared, so a bus still present in the physics would touch it.
    box("Pad", left, {4, 8, 4});
    drive({1, 0, 0}, 1);
    EXPECT_EQ(contacts(), 0);
    EXPECT_EQ(at(), left);
    const auto n = physics->counts();
    EXPECT_EQ(n.bodies, 0u);
    EXPECT_EQ(n.vehicles, 0u);
    EXPECT_EQ(n.triggers, 1u) << "the pad alone: the bus's shell went with it";
    // As the pause does: held still while away, released on return.
    bus.body->set_kinematic(true);
    bus.object->set_active(true);
    bus.body->set_kinematic(false);
    // The last input was full gas, so a single frame is run: enough to meet the pad, too short to
    // gain speed. Speed left over from the first drive would fail the next check.
    run(1);
    EXPECT_EQ(heard("bus:contact Pad"), 1);
    EXPECT_LT(std::abs(bus.speed()), 0.05f);
    EXPECT_NEAR(at().z, left.z, 0.01f);
}

TEST_F(PhysicsWorldTest, AnObstacleStopsTheBusWhileItsTriggerCountsTheHit) {
    // As the levels author one: a trigger box, and a solid block a little inside it.
    auto& obstacle = box("Obstacle", {0, 0.6f, 20}, {1.5f, 1.2f, 3});
    auto& block = obstacle.create_child("Block").add<BoxVolume>();
    // Half the block's length is 1.45, so its front face is at 18.55, 5 cm behind the trigger's at
    // 18.5. The bus therefore enters the trigger before the block stops it.
    block.size = {1.4f, 1.2f, 2.9f};
    world.settle();
    drive({1, 0, 0}, 6);
    EXPECT_EQ(heard("bus:contact Obstacle"), 1);
    EXPECT_LT(at().z + test::TestBus::kBody.z / 2, 20 - 1.4f) << "its front is at the block";
    EXPECT_LT(std::abs(bus.speed()), 0.5f) << "pressed against it, the gas still held";
    EXPECT_NEAR(at().x, 0, 0.5f);

    // The same block made a trigger lets the bus through.
    block.is_trigger = true;
    drive({1, 0, 0}, 4);
    EXPECT_GT(at().z, 30);
    EXPECT_EQ(heard("bus:contact Obstacle"), 1) << "it never left the obstacle's trigger";
}

TEST_F(PhysicsWorldTest, AContactBegunFromOutsideIsNotBegunAgainByTheNextStep) {
    auto& pad = box("Pad", {0, 1, 0}, {4, 4, 4});
    pad.get<BoxVolume>().set_enabled(false);
    run(1);
    pad.get<BoxVolume>().set_enabled(true);
    auto* tracker = world.find_system<ContactTracker>();
    // Reported straight away, as the next line reads the journal before a frame has run. The
    // overlap is real, so the following steps find the same pair and must recognise it as already
    // begun.
    tracker->begin(world, *bus.shell, pad.get<BoxVolume>());
    EXPECT_EQ(heard("bus:contact Pad"), 1);
    run(3);
    EXPECT_EQ(heard("bus:contact Pad"), 1);
    EXPECT_TRUE(tracker->touching(*bus.shell, pad.get<BoxVolume>()));
}

TEST_F(PhysicsWorldTest, ABodysPoseBlendsBetweenItsLastTwoSteps) {
    drive({1, 0, 0}, 2);
    const Vec3 before = at();
    run(1);
    const Vec3 after = at();
    // 0 stands for the pose before the last step and 1 for the pose after it. The result is empty
    // for a body out of play, so it may be read directly only because the bus is in the
    // simulation.
    const Pose half = *physics->blended_pose(*bus.body, 0.5f);
    EXPECT_NEAR(glm::length(half.position - (before + after) * 0.5f), 0, 1e-4f);
    EXPECT_EQ(physics->blended_pose(*bus.body, 1)->position, after);
    // Frames of half a step: a step every second frame.
    run(1, test::kFrame / 2);
    // Half a step of time has gathered and no step has run. The second half frame completes the
    // step and brings the fraction back to 0.
    EXPECT_NEAR(physics->step_fraction(world), 0.5f, 1e-3f);
    run(1, test::kFrame / 2);
    EXPECT_NEAR(physics->step_fraction(world), 0, 1e-3f);
    bus.object->set_active(false);
    run(1);
    EXPECT_FALSE(physics->blended_pose(*bus.body, 0.5f).has_value());
}

TEST_F(PhysicsWorldTest, ABodyWithoutAMassMovesAsOneKilogramWithAWarning) {
    auto sink = std::make_shared<MemorySink>();
    // In place before the crate exists, so that a warning given as soon as its body is taken in is
    // caught too.
    ScopedLogSink scope{sink};
    auto& crate = box("Crate", {5, 2, 0}, {1, 1, 1}, false);
    crate.add<RigidBody>().mass = 0;
    world.settle();
    run(60);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(
        sink->contains(LogLevel::Warning, "/Crate: a rigid body's mass must be above 0 kg"));
    // Sixty frames run with the bad mass, and the warning must come once, not on each step.
    const auto records = sink->records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const LogRecord& r) { return r.level == LogLevel::Warning; }),
              1);
}

TEST_F(PhysicsWorldTest, EachSceneHasAWorldOfItsOwn) {
    box("Pad", {0, 1, 0}, {4, 4, 4});
    run(1);
    // The pad and the bus's shell.
    ASSERT_EQ(physics->counts().triggers, 2u);
    world.scenes().register_scene("Empty", [](Scene& s) { s.create("Nothing"); });
    ASSERT_TRUE(world.load_immediately("Empty"));
    run(1);
    const auto n = physics->counts();
    EXPECT_EQ(n.bodies + n.solids + n.triggers + n.vehicles, 0u);
}

// A drive with a bend, a gate, an obstacle and a reverse, traced step by step.
struct Trace {
    // One entry for each frame, in order, so that two runs can be compared index by index.
    std::vector<Vec3> positions;
    test::Journal contacts;
};

// Builds a world, bus and journal of its own on each call, so nothing carries over from one run to
// the next. The trace holds copies and outlives them.
Trace drive_the_course() {
    World world;
    add_vehicle_systems(world);
    auto journal = std::make_shared<test::Journal>();
    test::TestBus bus;
    // The builder refers to local variables and fills in the bus, so the scene has to be loaded
    // inside this function and before the loop uses the bus.
    world.scenes().register_scene("Course", [&](Scene& s) {
        test::make_ground(s);
        bus = test::make_bus(s);
        auto& r = bus.object->add<test::Recorder>();
        r.label = "bus";
        r.journal = journal;
        auto& gate = s.create("Gate");
        gate.set_tag("Gate");
        gate.transform().set_position({0, 1.5f, 25});
        auto& g = gate.add<BoxVolume>();
        g.size = {10, 2, 1};
        g.is_trigger = true;
        auto& wall = s.create("Wall");
        wall.transform().set_position({20, 1, 50});
        wall.add<BoxVolume>().size = {2, 2, 20};
    });
    EXPECT_TRUE(world.load_immediately("Course"));
    Trace trace;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // 1200 frames, or 20 seconds: straight for 4, steering for 3, straight again, then from
        // frame 900 the gas gives way to the brake for the last 5.
        const float steer = frame < 240 ? 0.0f : frame < 420 ? 0.6f : 0.0f;
        const float gas = frame < 900 ? 1.0f : 0.0f;
        const float brake = frame < 900 ? 0.0f : 1.0f;
        bus.vehicle->set_external_input(DriveInput{gas, brake, steer});
        world.step(test::kFrame);
        trace.positions.push_back(bus.object->transform().position());
    }
    trace.contacts = *journal;
    return trace;
}

TEST(PhysicsWorldRuns, TheSameDriveGivesTheSameMotionEveryRun) {
    const Trace first = drive_the_course();
    const Trace second = drive_the_course();
    ASSERT_EQ(first.positions.size(), second.positions.size());
    // Compared exactly, with no tolerance, since even a tiny difference can grow over the later
    // steps.
    for (std::size_t i = 0; i < first.positions.size(); ++i)
        ASSERT_EQ(first.positions[i], second.positions[i]) << "step " << i;
    EXPECT_EQ(first.contacts, second.contacts);
    // Two empty journals would also be equal, so the comparison above means something only if
    // contacts were made.
    EXPECT_FALSE(first.contacts.empty()) << "the course does touch its gate";
}

}  // namespace
}  // namespace vm
