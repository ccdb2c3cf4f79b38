/*
 * Holds on-screen controls, keys and tilt in a small world and checks the throttle, brake and
 * steer that a VehicleController makes of them. Most tests call read_input directly through
 * read(), while one looks at the input that the vehicle system stores on each active vehicle per
 * frame. The input scheme is static and so outlives a test, which is why the fixture resets it
 * both before and after.
 */
#include "engine/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_system.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct VehicleControllerTest : test::SceneTest {
    VehicleController* vehicle = nullptr;
    SceneObject *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr,
                *wheel = nullptr;

    // Builds one 100 by 100 control. The offsets used in SetUp keep the pads apart, so a press at
    // the centre of one cannot land on another.
    static SceneObject& pad(SceneObject& canvas, const char* name, Vec2 offset) {
        auto& o = canvas.create_child(name);
        UiRect::place(o, {0, 0}, {100, 100}, offset);
        o.add<Image>();
        o.add<Button>();
        return o;
    }

    void SetUp() override {
        // Moves the wheel with its pointer every frame.
        world.add_system(std::make_shared<VehicleSystem>());
        load([&](Scene& s) {
            auto& canvas = s.create("Canvas");
            canvas.add<UiCanvas>();
            gas = &pad(canvas, "Gas", {1100, 600});
            brake = &pad(canvas, "Brake", {950, 600});
            // The brake alone among the pads gets a pointer area next to its Button, and a test
            // below relies on a press counting through it.
            brake->add<PointerEvents>();
            left = &pad(canvas, "Left", {100, 600});
            right = &pad(canvas, "Right", {250, 600});
            wheel = &canvas.create_child("Wheel");
            UiRect::place(*wheel, {0, 0}, {200, 200}, {600, 300});
            wheel->add<Image>();
            wheel->add<PointerEvents>();
            wheel->add<SteeringWheel>();
            auto& bus = s.create("Bus");
            vehicle = &bus.add<VehicleController>();
            // The controller finds its controls through these handles; the objects themselves
            // belong to the scene.
            vehicle->gas_pedal = gas->handle();
            vehicle->brake_pedal = brake->handle();
            vehicle->steer_left = left->handle();
            vehicle->steer_right = right->handle();
            vehicle->steering_wheel = wheel->handle();
        });
        VehicleController::select_input_scheme(InputScheme::Default);
    }
    // Without this a test that ends in Tilt would leave that scheme to whatever runs next in the
    // process.
    void TearDown() override { VehicleController::select_input_scheme(InputScheme::Default); }

    // Presses and never releases, so every control held at the same time needs an id of its own.
    // The one frame lets the UI take in the press before read() is called.
    void hold(SceneObject& o, int id) {
        world.ui().pointer_down(id, world.ui().screen_rect(o)->center());
        run(1);
    }
    DriveInput read() { return vehicle->read_input(world.input()); }
};

TEST_F(VehicleControllerTest, ThePedalsCountInEverySchemeAndTheSteerButtonsOnlyForButtons) {
    hold(*gas, 1);
    hold(*right, 2);
    struct Case {
        InputScheme scheme;
        float steer;
    };
    // Both pads stay down through all rounds and no frame runs in between, so a change of scheme
    // must take effect at the next read.
    for (Case c : {Case{InputScheme::Default, 1}, Case{InputScheme::TouchButtons, 1},
                   Case{InputScheme::Tilt, 0}, Case{InputScheme::SteeringWheel, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        VehicleController::select_input_scheme(c.scheme);
        // Gravity straight down has no sideways part, so Tilt has to give 0 even with the right
        // button held.
        world.input().set_acceleration({0, -1, 0});
        DriveInput in = read();
        EXPECT_EQ(in.throttle, 1);
        EXPECT_EQ(in.brake, 0);
        EXPECT_EQ(in.steer, c.steer);
    }
}

TEST_F(VehicleControllerTest, BothSteerButtonsCancelAndTheBrakeCountsThroughItsPointerArea) {
    // Left counts as -1 and right as 1, which add up to 0.
    hold(*left, 1);
    hold(*right, 2);
    hold(*brake, 3);
    DriveInput in = read();
    EXPECT_EQ(in.steer, 0);
    EXPECT_EQ(in.brake, 1);
}

TEST_F(VehicleControllerTest, AHiddenControlDoesNotCountEvenWhileHeld) {
    hold(*gas, 1);
    // No frame runs before the read, so whether a control is active has to be checked while
    // reading and not only when the UI handles a press.
    gas->set_active(false);
    EXPECT_EQ(read().throttle, 0);
}

TEST_F(VehicleControllerTest, TiltSteersWithSidewaysGravityUpToFullLock) {
    VehicleController::select_input_scheme(InputScheme::Tilt);
    // Steer is twice the sideways gravity, clamped to 1 either way: 0.25 gives 0.5, and 0.9 would
    // give 1.8 but ends at 1. The vector is not normalised first, or 0.25 beside -0.97 would miss
    // 0.5 by more than the check allows.
    for (auto [gx, steer] :
         {std::pair{0.25f, 0.5f}, {-0.25f, -0.5f}, {0.9f, 1.0f}, {-2.0f, -1.0f}}) {
        world.input().set_acceleration({gx, -0.97f, 0});
        EXPECT_FLOAT_EQ(read().steer, steer) << gx;
    }
}

TEST_F(VehicleControllerTest, TheWheelSchemeSteersWithTheDraggedWheel) {
    VehicleController::select_input_scheme(InputScheme::SteeringWheel);
    const Vec2 c = world.ui().screen_rect(*wheel)->center();
    // Grabs the wheel at its top, 80 px above the centre.
    world.ui().pointer_down(0, c + Vec2{0, -80});
    run(1);
    world.ui().pointer_move(0, c + Vec2{80, 0});  // a quarter turn clockwise
    // One frame for the UI to see the move and one for the wheel to follow it. A quarter turn out
    // of 270 degrees is a steer of a third.
    run(2);
    EXPECT_NEAR(read().steer, 90.0f / 270.0f, 1e-3f);
    hold(*left, 4);
    EXPECT_NEAR(read().steer, 90.0f / 270.0f, 1e-3f) << "the steer buttons do not count";
}

TEST_F(VehicleControllerTest, TheArrowKeysWorkInEveryScheme) {
    for (InputScheme s : {InputScheme::Default, InputScheme::Tilt, InputScheme::SteeringWheel}) {
        VehicleController::select_input_scheme(s);
        world.input().set_acceleration({0, -1, 0});
        // Keys are read as they are now, so no frame is needed between setting one and reading.
        world.input().set_key(Key::Up, true);
        world.input().set_key(Key::Left, true);
        DriveInput in = read();
        EXPECT_EQ(in.throttle, 1);
        EXPECT_EQ(in.steer, -1);
        // Up and Left are let go before Down is tried, and Down after it, so that each scheme
        // starts with no key held.
        world.input().set_key(Key::Up, false);
        world.input().set_key(Key::Left, false);
        world.input().set_key(Key::Down, true);
        EXPECT_EQ(read().brake, 1);
        world.input().set_key(Key::Down, false);
    }
}

TEST_F(VehicleControllerTest, AnExternalInputReplacesThePlayersControlsWhileSet) {
    hold(*gas, 1);
    // The fields are throttle, brake and steer. The gas pad stays held throughout, so a throttle
    // of 0.3 shows that the external input replaces the controls and is not added to them.
    vehicle->set_external_input(DriveInput{0.3f, 0.2f, -0.4f});
    DriveInput in = read();
    EXPECT_FLOAT_EQ(in.throttle, 0.3f);
    EXPECT_FLOAT_EQ(in.brake, 0.2f);
    EXPECT_FLOAT_EQ(in.steer, -0.4f);
    // Clearing it hands control back to the pad that is still held, with no new press.
    vehicle->set_external_input(std::nullopt);
    EXPECT_EQ(read().throttle, 1);
}

// The vehicle system keeps its own list of vehicles: one that comes into
// play later, or goes out of it, is seen at once.
TEST_F(VehicleControllerTest, TheSystemReadsEveryLiveVehicleAsVehiclesComeAndGo) {
    world.input().set_key(Key::Up, true);
    run(1);
    EXPECT_EQ(vehicle->input().throttle, 1);
    // Created after the system has already run a frame, so a list filled once at the start would
    // miss it.
    auto& later = world.scene().create("LaterBus").add<VehicleController>();
    run(1);
    EXPECT_EQ(later.input().throttle, 1);
    // Out of play: its input stays as it was last read.
    later.object().set_active(false);
    world.input().set_key(Key::Up, false);
    run(1);
    EXPECT_EQ(later.input().throttle, 1);
    EXPECT_EQ(vehicle->input().throttle, 0);
    later.object().set_active(true);
    run(1);
    EXPECT_EQ(later.input().throttle, 0);
}

TEST_F(VehicleControllerTest, TheSchemeIsClassWide) {
    VehicleController::select_input_scheme(InputScheme::Tilt);
    EXPECT_EQ(VehicleController::input_scheme(), InputScheme::Tilt);
    // A second controller, outside the scene, must not reset the shared scheme when it is
    // constructed.
    VehicleController other;
    (void)other;
    EXPECT_EQ(VehicleController::input_scheme(), InputScheme::Tilt);
}

TEST_F(VehicleControllerTest, TheEngineSoundBlendsFromIdleToMaximumWithSpeed) {
    vehicle->idle_engine_volume = 0.056f;
    vehicle->max_engine_volume = 0.019f;
    // At 10 the blend is halfway: (0.056 + 0.019) / 2 = 0.0375. Reversing at -20 counts as 20, and
    // past rev_speed the volume stays at the maximum setting.
    vehicle->rev_speed = 20;
    EXPECT_FLOAT_EQ(vehicle->engine_volume_at(0), 0.056f);
    EXPECT_FLOAT_EQ(vehicle->engine_volume_at(10), 0.0375f);
    EXPECT_FLOAT_EQ(vehicle->engine_volume_at(-20), 0.019f);
    EXPECT_FLOAT_EQ(vehicle->engine_volume_at(40), 0.019f);
    vehicle->idle_engine_volume = vehicle->max_engine_volume = 0;
    EXPECT_EQ(vehicle->engine_volume_at(15), 0) << "silent until the engine is started";
}

}  // namespace
}  // namespace vm
