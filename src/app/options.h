#pragma once
// The command line of the `velomarch` executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace vm::app {

enum class Mode { Play, Script, Screenshot, Bench, Analytics, Help, Monkey };

struct Options {
    Mode mode = Mode::Play;
    bool headless = false;
    std::optional<std::string> data_dir;
    std::optional<std::string> script;
    // The monkey player: how many presses, and the seed of its dice.
    std::optional<long long> monkey_presses;
    std::optional<std::uint64_t> seed;
    // Print every step of the monkey as it starts.
    bool trace = false;
    // --log-level; unset: the run's defaults (warnings on stderr, info in
    // the log file).
    std::optional<LogLevel> log_level;

    // The window.
    bool fullscreen = false;
    bool gles = false;  // an OpenGL ES 3.0 context, as on a phone
    bool vsync = true;
    // The 3D view's resolution as a share of the window's (0.25 to 1); 0:
    // the window decides (GameWindow::automatic_render_scale).
    float render_scale = 0;
    // --screenshot FILE: render `frames` frames and write the last as PNG.
    std::optional<std::string> screenshot;
    int frames = 60;
    // Where to begin instead of the splash: a scene by name, and for the
    // driving scene the level to play (stored as the chosen level first).
    std::optional<std::string> scene;
    std::optional<int> level;
    // For the start-up benchmark: draw the first frame, say so, and end.
    bool first_frame = false;
    // For the benchmark: the window figures, in a process of their own.
    bool bench_window = false;
};

// Throws UsageError with a message naming the bad argument. An option given
// twice is an error (not silently the last one), and an option's value may
// not start with "--" (it is the next option, with the value forgotten).
Options parse_options(const std::vector<std::string>& args);

class UsageError : public std::exception {
public:
    explicit UsageError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

extern const char* const kUsage;

}  // namespace vm::app
