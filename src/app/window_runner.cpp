#include "app/window_runner.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "app/game_app.h"
#include "app/game_window.h"
#include "app/options.h"
#include "app/run_dir.h"
#include "app/run_log.h"
#include "app/scenario/scenario_runner.h"
#include "app/start_scene.h"
#include "app/window_scenario_host.h"
#include "engine/platform/platform.h"

namespace vm::app {

namespace {

using Clock = std::chrono::steady_clock;

// A frame that took longer still advances the game by this much at most,
// so that a stall (a window drag, a slow machine) slows the game down
// instead of making it jump.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kFixedFrame = 1.0 / 60.0;
// Without a display that blocks on vsync (Xvfb), frames are held to this rate.
constexpr auto kPacedFrame = std::chrono::microseconds(16667);

WindowConfig window_config(const Options& o) {
    WindowConfig c;
    c.fullscreen = o.fullscreen;
    c.gles = o.gles;
    c.vsync = o.vsync;
    return c;
}

// What every window run holds, in the order it is built: the data
// directory (a fresh one for `fresh`), the log, the game, the window.
struct Session {
    RunDir dir;
    std::optional<RunLog> log;
    std::optional<GameApp> app;
    std::optional<GameWindow> window;

    Session(const Options& o, bool fresh) {
        open_run_dir(dir, o.data_dir, fresh);
        log.emplace(dir.path, o.log_level);
        app.emplace(GameConfig{dir.path, false});
        window.emplace(*app, window_config(o));
        window->set_render_scale(o.render_scale > 0 ? o.render_scale
                                                    : window->automatic_render_scale());
    }
    // Starts at the scene the command line names; false when it cannot.
    bool start(const Options& o) {
        std::string error;
        if (start_scene(*app, o.scene, o.level, error)) return true;
        std::cerr << "velomarch: " << error << "\n";
        return false;
    }
};

int report_captures(GameWindow& window) {
    int status = 0;
    for (const std::string& e : window.finish_captures()) {
        std::cerr << "velomarch: " << e << "\n";
        status = 1;
    }
    return status;
}

}  // namespace

int run_window(const Options& o) {
    Session s(o, false);
    if (!s.start(o)) return 1;
    GameApp& app = *s.app;
    GameWindow& window = *s.window;
    auto last = Clock::now();
    while (!app.platform().quit_requested()) {
        const auto begin = Clock::now();
        if (!window.poll_events()) break;
        const double seconds =
            std::clamp(std::chrono::duration<double>(begin - last).count(), 0.0, kMaxFrameSeconds);
        last = begin;
        app.frame(seconds);
        // The splash's frames compile the shaders that later scenes use.
        window.renderer().prepare_next_variant();
        window.draw(seconds);
        window.present();
        window.note_frame_time(
            std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        if (o.vsync) std::this_thread::sleep_until(begin + kPacedFrame);
    }
    return report_captures(window);
}

int run_window_script(const Options& o) {
    Script script = load_script(*o.script);
    Session s(o, true);
    WindowScenarioHost host(*s.app, *s.window);
    ScenarioRunner runner(host, std::cout);
    int status = runner.run(script);
    return std::max(status, report_captures(*s.window));
}

int run_screenshot(const Options& o) {
    Session s(o, true);
    if (!s.start(o)) return 1;
    // Fixed frame times: the same command gives the same picture.
    for (int i = 0; i < o.frames; ++i) {
        s.window->poll_events();
        s.app->frame(kFixedFrame);
        s.window->draw(kFixedFrame);
        if (i + 1 == o.frames) s.window->capture(*o.screenshot);
        s.window->present();
    }
    return report_captures(*s.window);
}

int run_first_frame(const Options& o) {
    Session s(o, true);
    if (!s.start(o)) return 1;
    s.app->frame(kFixedFrame);
    s.window->draw(kFixedFrame);
    s.window->present();
    s.window->finish_gpu();
    std::cout << "first-frame" << std::endl;
    return 0;
}

}  // namespace vm::app
