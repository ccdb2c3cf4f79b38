/*
 * Turns the command line into one mode and runs it, giving back the process's exit code. Bad usage
 * ends with 2, an exception from a mode with 1, and otherwise the mode's own result is passed on.
 * The headless modes are run from here; those with a window are handed to their own runners.
 */
#include "app/cli.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "app/bench.h"
#include "app/game_app.h"
#include "app/game_scenario_host.h"
#include "app/monkey/monkey_cli.h"
#include "app/options.h"
#include "app/render_bench.h"
#include "app/run_dir.h"
#include "app/run_log.h"
#include "app/scenario/scenario_runner.h"
#include "app/start_scene.h"
#include "app/window_runner.h"
#include "engine/core/log.h"
#include "engine/platform/controls_help.h"
#include "engine/platform/platform.h"
#include "engine/prefs/data_dir.h"
#include "sdk/analytics/analytics_file.h"

namespace vm::app {

namespace {

// Set by the signal handler and polled by the headless loop, the only state the two share.
std::atomic<bool> g_stop{false};

void on_signal(int) {
    // Only the flag is set here; the loop then ends after its current frame and the game and log
    // are destroyed in the normal way.
    g_stop = true;
}

int run_script(const Options& o) {
    // Declared first so that it is destroyed last, after the game and the log that use its folder.
    RunDir run_dir;
    open_run_dir(run_dir, o.data_dir, true);
    const std::filesystem::path& dir = run_dir.path;
    RunLog log(dir, o.log_level);
    // Loaded before the game is built, so a script that throws here costs no start-up.
    Script script = load_script(*o.script);
    GameApp app({dir, true});
    GameScenarioHost host(app);
    ScenarioRunner runner(host, std::cout);
    return runner.run(script);
}

int run_monkey(const Options& o) {
    TempDir temp;
    return run_monkey_cli(o, temp.path(), std::cout);
}

int run_headless(const Options& o) {
    auto dir = resolve_data_dir(o.data_dir);
    RunLog log(dir, o.log_level);
    GameApp app({dir, true});
    std::string error;
    // A scene that cannot start fills `error` and ends the run before the loop.
    if (!start_scene(app, o.scene, o.level, error)) {
        std::cerr << "velomarch: " << error << "\n";
        return 1;
    }
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    // Real-time pacing at 60 frames a second, with fixed frame times.
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    while (!g_stop && !app.platform().quit_requested()) {
        app.frame(1.0 / 60.0);
        // The deadline moves on by a fixed amount rather than from the present time, so lateness
        // does not add up: after a 30 ms frame the second deadline is still 33.3 ms from the
        // start, and the wait is shorter.
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace

int run_cli(int argc, char** argv) {
    Options o;
    try {
        // The program's own name is skipped.
        o = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "velomarch: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    try {
        switch (o.mode) {
            case Mode::Help:
                std::cout << kUsage << "\nIn the game:\n" << controls_help_text();
                return 0;
            case Mode::Analytics:
                // Reads only: the data directory is not created for it.
                return print_analytics(std::cout, choose_data_dir(o.data_dir).string(), std::cerr);
            case Mode::Bench:
                return o.bench_window ? run_window_bench(std::cout) : run_bench(std::cout);
            case Mode::Script:
                return o.headless ? run_script(o) : run_window_script(o);
            case Mode::Screenshot:
                return run_screenshot(o);
            case Mode::Monkey:
                if (!o.headless) {
                    std::cerr << "velomarch: the monkey plays headless: add --headless\n";
                    return 2;
                }
                return run_monkey(o);
            case Mode::Play:
                if (o.first_frame) return run_first_frame(o);
                return o.headless ? run_headless(o) : run_window(o);
        }
    } catch (const std::exception& e) {
        std::cerr << "velomarch: " << e.what() << "\n";
        return 1;
    }
    // Reached only when the mode matches none of the cases.
    return 1;
}

}  // namespace vm::app
