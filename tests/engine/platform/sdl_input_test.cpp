// The player's devices through SDL: events are pushed into SDL's queue and
// come back through SDL_PollEvent, as a real window's would.
#include "engine/platform/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "support/recorder.h"

namespace vm {
namespace {

using test::Journal;
using test::Recorder;

constexpr double kFrame = 1.0 / 60.0;

struct SdlInputTest : ::testing::Test {
    World world;
    // Shared with the Recorder in the scene, which writes to it while the tests read it.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::unique_ptr<SdlInput> input;
    // These three point at objects that belong to the scene. They are filled in by the scene
    // builder, so they are null until load_immediately() has run in SetUp().
    SceneObject* gas = nullptr;
    SceneObject* left = nullptr;
    SceneObject* pause = nullptr;

    void SetUp() override {
        // No window has the focus here; let the controller through anyway.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0)
            << SDL_GetError();
        world.scenes().register_scene("S", [&](Scene& s) {
            auto& h = s.create("Handler").add<Recorder>();
            h.label = "h";
            h.journal = journal;
            auto& canvas = s.create("Canvas");
            canvas.add<UiCanvas>();
            // Places a 150 by 150 button. An anchor of 1 means the far edge, which is why such
            // buttons take a negative offset on that axis to stay inside the canvas.
            auto pad = [&](const char* name, Vec2 anchor, Vec2 offset) -> SceneObject& {
                auto& o = canvas.create_child(name);
                UiRect::place(o, anchor, {150, 150}, offset);
                o.add<Image>();
                o.add<Button>();
                return o;
            };
            gas = &pad("Gas", {1, 1}, {-100, -100});
            left = &pad("Left", {0, 1}, {100, -100});
            pause = &pad("Pause", {1, 0}, {-60, 60});
            pause->get<Button>().on_click.add(h, "Ping");
            pause->get<Button>().shortcut = Key::Escape;
        });
        ASSERT_TRUE(world.load_immediately("S"));
        // Drops whatever was recorded while the scene loaded, so that the tests can compare the
        // whole journal with the one entry their input should cause.
        journal->clear();
        input = std::make_unique<SdlInput>(world);
        // Must agree with the 1280 and 720 that finger() divides by, or the touches would land
        // beside the buttons.
        input->set_window_size({1280, 720});
    }
    void TearDown() override {
        // Left to the fixture's destructor, the input object would be destroyed after SDL had
        // already shut down.
        input.reset();
        SDL_Quit();
    }

    // SDL_PushEvent() returns 1 only when the event was queued; 0 means that a filter dropped it
    // and a negative value is an error.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // One frame of the window loop: drain SDL's queue, then the world's step.
    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input->handle(e);
        // Everything pushed since the last frame is handled before this point, so a press and its
        // release can fall into the same frame and must still count as a click.
        input->frame();
        world.step(kFrame);
    }
    void finger(Uint32 type, SDL_FingerID id, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, not pixels: x = 640 becomes 0.5.
        e.tfinger.x = at.x / 1280;
        e.tfinger.y = at.y / 720;
        push(e);
    }
    void mouse_button(Uint32 type, Vec2 at, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        push(e);
    }
    // Only the scancode is filled in and the keycode stays 0, so these tests depend on keys being
    // told apart by their position on the keyboard.
    void key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        push(e);
    }
    // Reads the position from the current layout, so the tests hit a button wherever its anchor
    // has put it.
    Vec2 centre(SceneObject* o) { return world.ui().screen_rect(*o)->center(); }
    bool held(SceneObject* o) { return o->get<Button>().pressed(); }
};

TEST_F(SdlInputTest, TwoFingersHoldAPedalAndASteerButtonTogether) {
    finger(SDL_FINGERDOWN, 11, centre(gas));
    finger(SDL_FINGERDOWN, 12, centre(left));
    frame();
    EXPECT_TRUE(held(gas));
    EXPECT_TRUE(held(left));
    EXPECT_EQ(world.input().touches().size(), 2u);
    // Lifting one leaves the other held; the finger that stays may slide on it.
    finger(SDL_FINGERUP, 12, centre(left));
    finger(SDL_FINGERMOTION, 11, centre(gas) + Vec2{20, 10});
    frame();
    EXPECT_TRUE(held(gas));
    EXPECT_FALSE(held(left));
    finger(SDL_FINGERUP, 11, centre(gas));
    frame();
    EXPECT_FALSE(held(gas));
}

TEST_F(SdlInputTest, TheMouseIsOnePointerAndSdlsTouchEchoesAreIgnored) {
    mouse_button(SDL_MOUSEBUTTONDOWN, centre(pause));
    frame();
    EXPECT_TRUE(held(pause));
    mouse_button(SDL_MOUSEBUTTONUP, centre(pause));
    // SDL reports a touch as a mouse too: that copy must not press again.
    mouse_button(SDL_MOUSEBUTTONDOWN, centre(pause), SDL_TOUCH_MOUSEID);
    mouse_button(SDL_MOUSEBUTTONUP, centre(pause), SDL_TOUCH_MOUSEID);
    frame();
    // One entry for two press and release pairs: the real mouse's click counts, and the pair
    // marked SDL_TOUCH_MOUSEID adds nothing.
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));
}

TEST_F(SdlInputTest, KeysDriveOnEverySchemeAndPressShortcuts) {
    struct Case {
        SDL_Scancode code;
        float steer, throttle, brake;
    };
    const Case cases[] = {
        {SDL_SCANCODE_UP, 0, 1, 0}, {SDL_SCANCODE_W, 0, 1, 0},     {SDL_SCANCODE_DOWN, 0, 0, 1},
        {SDL_SCANCODE_S, 0, 0, 1},  {SDL_SCANCODE_SPACE, 0, 0, 1}, {SDL_SCANCODE_LEFT, -1, 0, 0},
        {SDL_SCANCODE_A, -1, 0, 0}, {SDL_SCANCODE_D, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        key(SDL_KEYDOWN, c.code);
        frame();
        EXPECT_EQ(world.input().steer_axis(), c.steer);
        EXPECT_EQ(world.input().throttle_axis(), c.throttle);
        EXPECT_EQ(world.input().brake_axis(), c.brake);
        // Each row needs the previous key released. With W still down, the following row for the
        // down arrow would read a throttle of 1 where it expects 0.
        key(SDL_KEYUP, c.code);
        frame();
        EXPECT_EQ(world.input().throttle_axis() + world.input().brake_axis(), 0);
    }
    // Escape presses the pause button; the keyboard's own repeat does not again.
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1);
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));
}

TEST_F(SdlInputTest, LosingTheFocusLetsGoOfEverything) {
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    finger(SDL_FINGERDOWN, 5, centre(gas));
    frame();
    ASSERT_TRUE(held(gas));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or finger-up event is pushed, so the release seen below can come only from the
    // loss of focus.
    push(e);
    frame();
    EXPECT_FALSE(held(gas));
    EXPECT_EQ(world.input().throttle_axis(), 0);
}

TEST_F(SdlInputTest, AHotPluggedControllerDrivesAndPresses) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // One axis and one button for each controller control, so that the SDL_CONTROLLER_ constants
    // can serve as the joystick's own indices below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Attaching queues a device event. The controller is counted only after a frame has passed
    // that event to the input object.
    frame();
    ASSERT_EQ(input->controller_count(), 1);
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    // Virtual axis values take effect at SDL's next joystick update, which polling for events
    // triggers, so a frame must run before the axes are read.
    frame();
    EXPECT_TRUE(world.input().controller().connected);
    EXPECT_FLOAT_EQ(world.input().throttle_axis(), 1);
    EXPECT_FLOAT_EQ(world.input().steer_axis(), -1);
    // The d-pad steers too; Start is Escape and presses the pause button.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // With the stick centred just before, a steer of 1 can come only from the d-pad.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    frame();
    EXPECT_FLOAT_EQ(world.input().steer_axis(), 1);
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));

    // Pulled out, it drives no more.
    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    frame();
    EXPECT_EQ(input->controller_count(), 0);
    EXPECT_FALSE(world.input().controller().connected);
    // The trigger was still fully pulled when the device went away, so it is the removal itself
    // that must bring the throttle back to 0.
    EXPECT_EQ(world.input().throttle_axis(), 0);
}

TEST(TiltTest, TheMouseStandsInForTheAccelerometer) {
    // The middle of a 1280 pixel window is 640. A pointer 20 pixels off it still reads as level,
    // and the two edges give half of gravity to either side.
    EXPECT_FLOAT_EQ(emulated_tilt(640, 1280).x, 0);
    EXPECT_FLOAT_EQ(emulated_tilt(660, 1280).x, 0);  // the play in the middle
    EXPECT_FLOAT_EQ(emulated_tilt(1280, 1280).x, 0.5f);
    EXPECT_FLOAT_EQ(emulated_tilt(0, 1280).x, -0.5f);
    EXPECT_LT(emulated_tilt(0, 1280).y, 0);
}

TEST(TiltTest, AccelerometerReadingsTurnWithTheDisplay) {
    // The device's right edge lowered by 30 degrees, held level otherwise:
    // the sensor reads the push away from the earth, up and to the left.
    const float g = SDL_STANDARD_GRAVITY;
    const float portrait[3] = {-0.5f * g, 0.866f * g, 0};
    // Turning the reading around and dividing by g gives (0.5, -0.866): sin 30 degrees to the
    // right and cos 30 degrees down.
    EXPECT_NEAR(gravity_from_accelerometer(portrait, SDL_ORIENTATION_PORTRAIT).x, 0.5f, 1e-4);
    // Landscape with the right side up: the device's x is the screen's up.
    const float landscape[3] = {0.866f * g, 0.5f * g, 0};
    // Reversed, the reading is (-0.866, -0.5) in device axes. The device's x becomes the screen's
    // y, and its y, with the sign changed, becomes the screen's x, which gives (0.5, -0.866).
    const Vec3 down = gravity_from_accelerometer(landscape, SDL_ORIENTATION_LANDSCAPE);
    EXPECT_NEAR(down.x, 0.5f, 1e-4);
    EXPECT_NEAR(down.y, -0.866f, 1e-4);
}

}  // namespace
}  // namespace vm
