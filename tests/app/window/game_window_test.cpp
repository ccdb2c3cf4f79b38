// The real scenes drawn in a window (SDL's offscreen driver): each shows a
// picture, a camera press changes it, night levels are darker than day,
// and a script's screenshot lands in a PNG file.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "app/game_window.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script.h"
#include "app/start_scene.h"
#include "app/window_scenario_host.h"
#include "driving/camera_change.h"
#include "engine/core/world.h"
#include "support/offscreen_gl.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// Each test gets its own app and window over its own temporary directory. Declaring dir first
// makes it outlive both, since members are destroyed in reverse order.
struct GameWindowTest : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GameWindow> window;

    void SetUp() override {
        // The video driver has to be chosen before GameWindow is built, because SDL picks it when
        // video starts.
        test::use_offscreen_video();
        app = std::make_unique<GameApp>(GameConfig{dir.path(), false, false});
        WindowConfig c;
        c.width = kWidth;
        c.height = kHeight;
        c.vsync = false;
        window = std::make_unique<GameWindow>(*app, c);
    }
    void TearDown() override {
        // The window was built from *app, so it goes first.
        window.reset();
        app.reset();
    }
    void start(std::optional<std::string> scene, std::optional<int> level = {}) {
        std::string error;
        ASSERT_TRUE(start_scene(*app, scene, level, error)) << error;
    }
    // Runs n game steps of 1/60 s but draws only once, after the last, so the result shows the
    // final state: frames(10) gives the picture after about 0.17 s.
    test::Frame frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->poll_events();
            app->frame(1.0 / 60);
        }
        window->draw(1.0 / 60);
        return test::read_frame(kWidth, kHeight);
    }
};

TEST_F(GameWindowTest, EverySceneShowsAPicture) {
    const std::pair<std::optional<std::string>, std::optional<int>> starts[] = {
        {std::nullopt, std::nullopt}, {"MainMenu", std::nullopt}, {std::nullopt, 1}};
    for (const auto& [scene, level] : starts) {
        // The three starts trace as "level 0", "MainMenu" and "level 1"; "level 0" stands for the
        // start with neither scene nor level.
        SCOPED_TRACE(scene.value_or("level " + std::to_string(level.value_or(0))));
        start(scene, level);
        test::Frame f = frames(10);
        EXPECT_GT(f.luminance_spread(), 0.05f);
        EXPECT_GT(window->last_stats().draw_calls, 0);
    }
}

TEST_F(GameWindowTest, TheCameraButtonChangesThePicture) {
    start(std::nullopt, 1);
    const test::Frame chase = frames(10);
    ASSERT_NE(CameraChange::instance.get(), nullptr);
    CameraChange::instance.get()->ChangeCamera();
    const test::Frame fixed = frames(2);
    EXPECT_GT(chase.difference(fixed), 0.03f);
}

TEST_F(GameWindowTest, TheDeveloperOverlayShowsOverTheGame) {
    start(std::nullopt, 1);
    const test::Frame plain = frames(5);
    window->note_frame_time(12.5);
    window->set_overlay_shown(true);
    const test::Frame shown = frames(1);
    // Its panel sits in the top-left corner, over the sky.
    test::Frame corner_plain{}, corner_shown{};
    // Cuts the same 300 by 70 patch, x 10 to 309 and y 10 to 79, out of both frames, so movement
    // elsewhere in the view cannot affect the thresholds below. The y loop is the outer one
    // because the bytes are stored row by row.
    for (const auto* f : {&plain, &shown}) {
        test::Frame& c = f == &plain ? corner_plain : corner_shown;
        c.width = 300;
        c.height = 70;
        for (int y = 10; y < 80; ++y)
            for (int x = 10; x < 310; ++x) {
                Color px = f->at(x, y);
                for (float ch : {px.r, px.g, px.b, px.a})
                    c.rgba.push_back(static_cast<std::uint8_t>(ch * 255));
            }
    }
    EXPECT_GT(corner_plain.difference(corner_shown), 0.1f);
    EXPECT_GT(corner_shown.luminance_spread(), 0.1f);  // text on a dark panel
    EXPECT_GT(window->last_stats().draw_calls, 0);
}

TEST_F(GameWindowTest, NightLevelsAreDarkerThanDay) {
    start(std::nullopt, 1);
    const float day = frames(10).mean_luminance();
    start(std::nullopt, 2);
    // The night look comes 0.01 s after the scene starts.
    const float night = frames(10).mean_luminance();
    // The bound is relative: a day mean of 0.5 needs a night mean under 0.35.
    EXPECT_LT(night, day * 0.7f) << "day " << day << ", night " << night;
}

TEST_F(GameWindowTest, AScriptsScreenshotIsTheFrameOnScreen) {
    const std::string png = (dir.path() / "shot.png").string();
    Script script = parse_script(
        "load MainMenu\nstore set levelNumber 1\nload GamePlay\nwait 0.2\n"
        "screenshot " +
        png + "\n");
    WindowScenarioHost host(*app, *window);
    std::ostringstream out;
    ScenarioRunner runner(host, out);
    EXPECT_EQ(runner.run(script), 0) << out.str();
    EXPECT_TRUE(window->finish_captures().empty());
    // The test itself steps and draws nothing after the script ends, so the framebuffer should
    // still hold the picture that was saved.
    const test::Frame now = test::read_frame(kWidth, kHeight);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the layout at RGBA whatever the file holds, so the buffer is w *
    // h * 4 bytes, 921600 for 640 by 360; n receives the file's own channel count.
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The vector copies the pixels, so the stb buffer can be freed right after.
    test::Frame saved{w, h, std::vector<std::uint8_t>(px, px + w * h * 4)};
    stbi_image_free(px);
    EXPECT_LT(saved.difference(now), 0.01f);
    // Two blank pictures would also match, so the saved one must show some contrast.
    EXPECT_GT(saved.luminance_spread(), 0.05f);
}

}  // namespace
}  // namespace vm::app
