// The game in a real window (SDL's offscreen driver unless the environment
// names another driver): synthesised SDL events are pushed into SDL's queue and come
// through the window's own event loop, as a player's would; what shows is
// read back from the framebuffer.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "app/game_window.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle_controller.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"
#include "support/offscreen_gl.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

using test::Journal;
using test::Recorder;

constexpr double kFrame = 1.0 / 60.0;

struct Pixel {
    int r, g, b;
    int distance(const Pixel& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
};

struct WindowInputTest : ::testing::Test {
    std::optional<test::TempDir> dir;
    std::optional<GameApp> app;
    std::optional<GameWindow> window;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    void SetUp() override {
        test::use_offscreen_video();
        // No window of a test has the focus: let the controller through anyway.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        dir.emplace();
        app.emplace(GameConfig{dir->path(), false, false});
        WindowConfig config;
        config.vsync = false;
        window.emplace(*app, config);
        app->prefs().set_int(pref_key::kLevelNumber, 5);
        app->prefs().set_int(pref_key::kCurrentPlayer, 0);
        ASSERT_TRUE(app->world().load_immediately(scene_name::kGamePlay));
        frames(12);  // past the engine-off prompt's 0.1 s
    }
    void TearDown() override {
        window.reset();
        app.reset();
    }

    // Frames of the window loop: its events, the game's frame, drawing.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->poll_events();
            app->frame(kFrame);
            window->draw(kFrame);
            window->present();
        }
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        push(e);
    }
    void click(Vec2 at) {
        mouse(SDL_MOUSEBUTTONDOWN, at);
        frames(1);
        mouse(SDL_MOUSEBUTTONUP, at);
        frames(2);
    }
    void finger(Uint32 type, SDL_FingerID id, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / static_cast<float>(window->window().width());
        e.tfinger.y = at.y / static_cast<float>(window->window().height());
        push(e);
    }
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        push(e);
    }

    GameManager& game() { return *GameManager::instance; }
    Vec2 centre(const ObjRef& o) { return app->world().ui().screen_rect(*o)->center(); }
    const DriveInput& drive() {
        return LevelManager::instance->player->get<VehicleController>().input();
    }
    void start_driving() {
        game().StartEngine();
        game().StartBus();
        frames(2);
    }
    // A recorder wired to the pause button, next to its own handler.
    void listen_to_pause() {
        SceneObject& pause = *app->world().find_path("/HUD/Controls/PauseBtn");
        auto& r = pause.add<Recorder>();
        r.label = "pause";
        r.journal = journal;
        pause.get<Button>().on_click.add(r, "Ping");
        frames(1);  // the recorder wakes and starts
        journal->clear();
    }
    // The colour on screen at `at` (y down), read back from the frame just drawn.
    Pixel pixel_at(Vec2 at) {
        window->poll_events();
        app->frame(kFrame);
        window->draw(kFrame);
        unsigned char rgba[4] = {};
        const int y = window->window().height() - 1 - static_cast<int>(at.y);
        glReadPixels(static_cast<int>(at.x), y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        window->present();
        return {rgba[0], rgba[1], rgba[2]};
    }
};

TEST_F(WindowInputTest, AClickAtAVisibleButtonsPlaceCallsItsHandlerOnce) {
    listen_to_pause();
    const Vec2 at =
        app->world().ui().screen_rect(*app->world().find_path("/HUD/Controls/PauseBtn"))->center();
    click(at);
    EXPECT_EQ(*journal, (Journal{"pause:Ping"}));
    EXPECT_TRUE(game().pauseMenu->active_in_hierarchy());
}

TEST_F(WindowInputTest, AClickOnAnInactiveOrCoveredButtonDoesNothing) {
    listen_to_pause();
    SceneObject& pause = *app->world().find_path("/HUD/Controls/PauseBtn");
    const Vec2 at = app->world().ui().screen_rect(pause)->center();
    // Inactive: the control group hidden, as at the finish line.
    pause.parent()->set_active(false);
    click(at);
    EXPECT_TRUE(journal->empty());
    // Covered: the pause panel's dimmed backdrop lies over it.
    pause.parent()->set_active(true);
    game().pauseMenu->set_active(true);
    frames(1);
    click(at);
    EXPECT_TRUE(journal->empty());
    // A button that is shown but not interactable ignores it too.
    game().pauseMenu->set_active(false);
    pause.get<Button>().interactable = false;
    click(at);
    EXPECT_TRUE(journal->empty());
}

// A window taller than the game's 3:2 gets bars above and below; a click and
// a finger at the pause button's place between them both reach it.
TEST_F(WindowInputTest, InATallWindowAClickAndATouchLandInTheBandBetweenTheBars) {
    window.reset();
    WindowConfig config;
    config.vsync = false;
    config.width = 800;
    config.height = 800;
    window.emplace(*app, config);
    frames(2);
    const Vec2 band = app->world().ui().screen_size();
    ASSERT_LT(band.y, 600);  // the bars are there
    const Vec2 top{0, (800 - band.y) / 2};
    listen_to_pause();
    const Vec2 at =
        app->world().ui().screen_rect(*app->world().find_path("/HUD/Controls/PauseBtn"))->center() +
        top;
    for (const bool by_touch : {false, true}) {
        SCOPED_TRACE(by_touch ? "touch" : "click");
        if (by_touch) {
            finger(SDL_FINGERDOWN, 31, at);
            frames(1);
            finger(SDL_FINGERUP, 31, at);
            frames(2);
        } else {
            click(at);
        }
        EXPECT_EQ(*journal, (Journal{"pause:Ping"}));
        EXPECT_TRUE(game().pauseMenu->active_in_hierarchy());
        game().OnResumeClick();
        frames(2);
        journal->clear();
    }
}

TEST_F(WindowInputTest, TwoFingersHoldAPedalAndASteerButtonTogether) {
    start_driving();
    finger(SDL_FINGERDOWN, 21, centre(game().GasBtn));
    finger(SDL_FINGERDOWN, 22, centre(game().RightBtn));
    frames(3);
    EXPECT_EQ(drive().throttle, 1);
    EXPECT_EQ(drive().steer, 1);
    finger(SDL_FINGERUP, 22, centre(game().RightBtn));
    frames(2);
    EXPECT_EQ(drive().throttle, 1);
    EXPECT_EQ(drive().steer, 0);
    finger(SDL_FINGERUP, 21, centre(game().GasBtn));
    frames(2);
    EXPECT_EQ(drive().throttle, 0);
}

TEST_F(WindowInputTest, AKeyAndAControllerDriveTheBus) {
    start_driving();
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    key(SDL_KEYDOWN, SDL_SCANCODE_A);
    frames(60);
    EXPECT_EQ(drive().throttle, 1);
    EXPECT_EQ(drive().steer, -1);
    const auto& body = LevelManager::instance->player->get<RigidBody>();
    EXPECT_GT(glm::length(body.velocity), 1.0f);
    key(SDL_KEYUP, SDL_SCANCODE_W);
    key(SDL_KEYUP, SDL_SCANCODE_A);
    frames(2);
    EXPECT_EQ(drive().throttle, 0);
    // Space works the brake pedal itself: its hiss sounds while it is held.
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    frames(2);
    EXPECT_EQ(drive().brake, 1);
    EXPECT_TRUE(game().BrakeAudio->active_self());
    key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    frames(2);
    EXPECT_FALSE(game().BrakeAudio->active_self());

    // A controller plugged in now: SDL raises its arrival in the same loop.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    frames(2);
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frames(3);
    EXPECT_EQ(drive().throttle, 1);
    EXPECT_EQ(drive().steer, 1);
    EXPECT_TRUE(game().GasBtn->get<Button>().pressed());  // the pedal shows it
    // Start pauses.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    frames(2);
    EXPECT_TRUE(game().pauseMenu->active_in_hierarchy());
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    frames(2);
}

// On the engine prompt the arrows already work the pedals: holding Up holds
// the gas and leaves the prompt's button without a focus ring; Tab still
// reaches it, and in the pause panel the arrows choose.
TEST_F(WindowInputTest, TheArrowsDriveUnderThePromptAndChooseInThePausePanel) {
    UiSystem& ui = app->world().ui();
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    frames(3);
    EXPECT_TRUE(game().GasBtn->get<Button>().pressed());
    EXPECT_FALSE(ui.focus_visible());
    key(SDL_KEYUP, SDL_SCANCODE_UP);
    frames(2);
    key(SDL_KEYDOWN, SDL_SCANCODE_TAB);
    key(SDL_KEYUP, SDL_SCANCODE_TAB);
    frames(2);
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->name(), "StartEngineBtn");
    EXPECT_TRUE(ui.focus_visible());

    game().OnPauseClick();
    frames(2);
    key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
    key(SDL_KEYUP, SDL_SCANCODE_DOWN);
    frames(2);
    ASSERT_NE(ui.focused(), nullptr);
    const std::string first = ui.focused()->name();
    key(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
    key(SDL_KEYUP, SDL_SCANCODE_DOWN);
    frames(2);
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_NE(ui.focused()->name(), first);
    EXPECT_EQ(ui.focused()->parent(), game().pauseMenu->find_child("Dialog"));
}

TEST_F(WindowInputTest, APanelMadeActiveShowsAtItsPlaceInTheScreenshot) {
    SceneObject& dialog = *game().pauseMenu->find_child("Dialog");
    // A quarter in from its left edge: over the road, clear of the bus in the
    // middle of the view, whose dark windows may be the dialog's colour.
    const auto rect = *app->world().ui().screen_rect(dialog);
    const Vec2 at{rect.x + rect.w * 0.25f, rect.center().y};
    const Pixel scene = pixel_at(at);
    game().OnPauseClick();
    frames(30);  // past its entrance
    const Pixel panel = pixel_at(at);
    EXPECT_GT(panel.distance(scene), 60) << "the pause dialog does not show where it is";
    game().OnResumeClick();
    frames(30);
    EXPECT_LT(pixel_at(at).distance(scene), 60);
}

}  // namespace
}  // namespace vm::app
