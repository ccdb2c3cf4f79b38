#pragma once
// The monkey's view of the game: the scenario host, watching every frame
// (which scene is in play, whether anything escaped the frame), and a log
// sink that keeps the error lines not yet looked at and the latest lines.

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_scenario_host.h"
#include "engine/core/log.h"

namespace vm {
class Scene;
}

namespace vm::app {

// A fault seen inside a frame; it ends the step at once.
class FrameFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MonkeyHost : public GameScenarioHost {
public:
    explicit MonkeyHost(GameApp& app);

    // The game's frame, then the checks of every frame: an exception that
    // escapes it and a scene that is not one of the game's three throw
    // FrameFault.
    void frame() override;
    // Counts the scene in play when it changed since the last look.
    void observe_scene();

    // Scene name -> how often it was entered.
    const std::map<std::string, long long>& scenes_entered() const { return entered_; }
    long long frames() const { return frames_; }

private:
    const Scene* last_scene_ = nullptr;
    std::map<std::string, long long> entered_;
    long long frames_ = 0;
};

class MonkeyLog : public LogSink {
public:
    static constexpr std::size_t kKeptLines = 30;

    // Debug lines (what the game swallows on purpose) are left out: they
    // come by the thousand and check nothing.
    LogLevel min_level() const override { return LogLevel::Info; }
    void write(const LogRecord& record) override;
    // The error lines written since the last call.
    std::vector<LogRecord> take_errors();
    // The latest lines, oldest first, as "[level] tag: text".
    std::vector<std::string> latest() const;

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> errors_;
    std::deque<std::string> latest_;
};

}  // namespace vm::app
