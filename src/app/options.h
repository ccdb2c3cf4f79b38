#pragma once
// The command line of the `velomarch` executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace vm::app {

enum class Mode { Play, Script, Bench, Analytics, Help, Monkey };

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
