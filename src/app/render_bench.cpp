#include "app/render_bench.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "app/bench_support.h"
#include "app/driving_bench.h"
#include "app/game_app.h"
#include "app/game_window.h"
#include "app/start_scene.h"
#include "app/stress_city.h"
#include "content/level_table.h"
#include "driving/level_manager.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "progress/scene_names.h"

extern char** environ;

namespace vm::app {

namespace {

constexpr int kWarmFrames = 120;
constexpr int kTimedFrames = 600;
constexpr int kPartFrames = 120;
constexpr double kFrame = 1.0 / 60.0;
// Set in the environment of every child this bench starts. The children
// re-run this very executable, so a program other than velomarch that calls
// the bench would start itself again and again: a child that finds the mark
// refuses to start children of its own.
constexpr const char* kChildMark = "VM_BENCH_CHILD";

bool has_display() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           (driver && std::strcmp(driver, "offscreen") == 0);
}

// The rainy night level with the most to draw (a level is built only when
// shown, so its data tells).
int busiest_rainy_night() {
    const int best = content::busiest_level(content::LevelTable::shipped(), [](int level) {
        return LevelManager::is_night_level(level) && !LevelManager::is_dry_night(level);
    });
    if (best == 0) throw std::runtime_error("no rainy night level to draw");
    return best;
}

struct Timed {
    std::vector<double> ms, view_ms, ui_ms, triangles;
    std::vector<int> draws;
};

// One whole frame as a player gets it: input, the world, drawing, the swap,
// and the GPU finished.
template <class BeforeFrame>
Timed time_frames(GameApp& app, GameWindow& window, int frames, BeforeFrame&& before) {
    Timed t;
    for (int i = 0; i < frames; ++i) {
        before();
        const auto start = BenchClock::now();
        window.poll_events();
        app.frame(kFrame);
        window.draw(kFrame);
        window.present();
        window.finish_gpu();
        t.ms.push_back(
            std::chrono::duration<double, std::milli>(BenchClock::now() - start).count());
        t.draws.push_back(window.last_stats().draw_calls);
        t.triangles.push_back(static_cast<double>(window.last_stats().triangles));
        t.view_ms.push_back(window.last_breakdown().view_ms);
        t.ui_ms.push_back(window.last_breakdown().ui_ms);
    }
    return t;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

// Runs this program with `args` and extra environment; its standard output
// and the milliseconds until a line equal to `marker` came (or the end).
struct ChildRun {
    std::string output;
    double marker_ms = -1;
    int status = -1;
};

ChildRun run_child(const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env, const std::string& marker) {
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('='));
        if (!env.count(key) && key != kChildMark) env_text.push_back(kv);
    }
    for (const auto& [k, v] : env)
        env_text.push_back(k + "=" + v);
    env_text.push_back(std::string(kChildMark) + "=1");
    std::vector<char*> envp, argv;
    for (auto& s : env_text)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> all{self};
    all.insert(all.end(), args.begin(), args.end());
    for (auto& s : all)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    ChildRun run;
    pid_t pid = 0;
    const auto start = BenchClock::now();
    int err = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (err != 0) {
        close(fds[0]);
        throw std::system_error(err, std::generic_category(), "cannot start " + self);
    }
    char buffer[4096];
    std::string line;
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            run.output += buffer[i];
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            if (line == marker && run.marker_ms < 0)
                run.marker_ms =
                    std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
            line.clear();
        }
    }
    close(fds[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

// The child's figures, renamed with `suffix`.
void pass_on(std::ostream& out, const std::string& output, const std::string& suffix) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        out << line.substr(0, colon) << suffix << line.substr(colon) << "\n";
    }
}

}  // namespace

int run_window_bench(std::ostream& out) {
    ScratchDir dir(std::filesystem::temp_directory_path().string());
    GameApp app({dir.path(), false, false});
    WindowConfig config;
    config.vsync = false;
    GameWindow window(app, config);
    // As a player's window has it (0.75 on a software renderer with few threads).
    window.set_render_scale(window.automatic_render_scale());
    print(out, "render_scale", window.render_scale(), "");
    // A player's splash frames compile every surface program one by one
    // (window_runner.cpp); the bench starts past the splash, so it compiles
    // them here and its figures count what a player's process holds.
    while (window.renderer().prepare_next_variant()) {
    }

    std::string error;
    if (!start_scene(app, std::string(scene_name::kMainMenu), std::nullopt, error))
        throw std::runtime_error(error);
    auto nothing = [] {};
    time_frames(app, window, kWarmFrames, nothing);
    Timed menu = time_frames(app, window, kTimedFrames, nothing);
    print(out, "menu_frame_median_ms", percentile(menu.ms, 0.5), "ms");
    std::vector<double> menu_draws(menu.draws.begin(), menu.draws.end());
    print(out, "menu_draw_calls", percentile(menu_draws, 0.5), "calls");
    print(out, "menu_triangles_drawn", percentile(menu.triangles, 0.5), "triangles");
    // Where a frame's time goes, in frames of their own (each part finished
    // before the next begins, which the frames above do not wait for).
    window.measure_parts(true);
    Timed parts = time_frames(app, window, kPartFrames, nothing);
    window.measure_parts(false);
    print(out, "menu_view_median_ms", percentile(parts.view_ms, 0.5), "ms");
    print(out, "menu_ui_median_ms", percentile(parts.ui_ms, 0.5), "ms");

    const int level = busiest_rainy_night();
    AutopilotDrive drive(app, level);
    auto steer = [&] { drive.steer(); };
    time_frames(app, window, kWarmFrames, steer);
    const std::uint64_t rebuilds_before = window.renderer().scene().rebuilds();
    Timed driving = time_frames(app, window, kTimedFrames, steer);
    const std::uint64_t rebuilds = window.renderer().scene().rebuilds() - rebuilds_before;
    window.measure_parts(true);
    Timed level_parts = time_frames(app, window, kPartFrames, steer);
    window.measure_parts(false);
    print(out, "level_frame_median_ms", percentile(driving.ms, 0.5), "ms");
    print(out, "level_frame_p99_ms", percentile(driving.ms, 0.99), "ms");
    std::vector<double> draws(driving.draws.begin(), driving.draws.end());
    print(out, "level_draw_calls", percentile(draws, 0.5), "calls");
    print(out, "level_triangles_drawn", percentile(driving.triangles, 0.5), "triangles");
    print(out, "level_view_median_ms", percentile(level_parts.view_ms, 0.5), "ms");
    print(out, "level_ui_median_ms", percentile(level_parts.ui_ms, 0.5), "ms");
    print(out, "level_number", level, "");
    // How often the scene's activation changed under the renderer (each
    // change walks the scene again), over the timed frames.
    print(out, "level_scene_walks", static_cast<double>(rebuilds), "walks");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    print(out, "peak_rss_mb", static_cast<double>(usage.ru_maxrss) / 1024.0, "MB");

    // The renderer alone on a city of 60 000 static triangles at night in the
    // rain, the bus moving down a street (3D view only, finished each frame).
    World city;
    city.scenes().register_scene("StressCity", build_stress_city);
    if (!city.load_immediately("StressCity")) throw std::runtime_error("no stress city");
    SceneObject* bus = city.scene().find_path("/Bus");
    std::vector<double> city_ms, city_draws, city_triangles;
    for (int i = 0; i < kWarmFrames + kTimedFrames; ++i) {
        bus->transform().set_position(bus->transform().position() + Vec3{0, 0, 0.25f});
        const auto start = BenchClock::now();
        city.step(kFrame);
        const gl::FrameStats stats =
            window.renderer().draw(city, {0, 0, window.viewport().width, window.viewport().height});
        window.present();
        window.finish_gpu();
        if (i == 0)
            print(out, "city_first_frame_ms",
                  std::chrono::duration<double, std::milli>(BenchClock::now() - start).count(),
                  "ms");
        if (i < kWarmFrames) continue;
        city_ms.push_back(
            std::chrono::duration<double, std::milli>(BenchClock::now() - start).count());
        city_draws.push_back(stats.draw_calls);
        city_triangles.push_back(static_cast<double>(stats.triangles));
    }
    print(out, "city_view_median_ms", percentile(city_ms, 0.5), "ms");
    print(out, "city_view_p99_ms", percentile(city_ms, 0.99), "ms");
    print(out, "city_draw_calls", percentile(city_draws, 0.5), "calls");
    print(out, "city_triangles_drawn", percentile(city_triangles, 0.5), "triangles");

    // Entering the busiest level from the menu as a player does, in the
    // window: the driving scene's build and its first frame (merging, lamp
    // baking, uploads, patterns), each frame finished. After the peak above:
    // for a moment the new level and the old one are both alive.
    if (!start_scene(app, std::string(scene_name::kMainMenu), std::nullopt, error))
        throw std::runtime_error(error);
    time_frames(app, window, 1, nothing);
    const auto start = BenchClock::now();
    auto load = app.world().scenes().load_async(scene_name::kGamePlay);
    while (!load->is_done()) {
        if (load->failed()) throw std::runtime_error("the driving scene did not load");
        time_frames(app, window, 1, nothing);
    }
    time_frames(app, window, 1, nothing);
    print(out, "scene_build_window_ms",
          std::chrono::duration<double, std::milli>(BenchClock::now() - start).count(), "ms");
    return 0;
}

void run_render_bench(std::ostream& out, const std::string& scratch_dir) {
    if (std::getenv(kChildMark))
        throw std::runtime_error(
            std::string("render bench: started inside one of its own children (") + kChildMark +
            " is set); its children re-run this executable, so only "
            "velomarch --bench may call it");
    if (!has_display()) {
        out << "render bench: no display, no window figures (run under xvfb-run -a -s \"-screen 0 "
               "1280x720x24\")\n";
        return;
    }
    for (const auto& [suffix, env] :
         std::vector<std::pair<std::string, std::map<std::string, std::string>>>{
             {"", {}}, {"_lp2", {{"LP_NUM_THREADS", "2"}}}}) {
        ChildRun run = run_child({"--bench-window"}, env, "");
        if (run.status != 0) {
            out << "render bench" << suffix << ": the window run failed\n";
            continue;
        }
        pass_on(out, run.output, suffix);
    }
    // Start-up: a fresh shader cache, then the same one again.
    ScratchDir cache(scratch_dir);
    for (const char* name : {"startup_ms_cold", "startup_ms_warm"}) {
        ChildRun run = run_child({"--first-frame"},
                                 {{"MESA_SHADER_CACHE_DIR", cache.path().string()}}, "first-frame");
        if (run.marker_ms < 0) {
            out << name << ": the probe drew no frame\n";
            continue;
        }
        print(out, name, run.marker_ms, "ms");
    }
}

}  // namespace vm::app
