/*
 * Runs the game's frame for the monkey and records what it learns. A frame goes through the base
 * host first, with any exception turned into FrameFault; only a frame that returns is counted and
 * has its scene looked at. The log sink works apart from the frames: it takes records under a
 * mutex and hands out copies or the errors gathered so far.
 */
#include "app/monkey/monkey_host.h"

#include <algorithm>
#include <cctype>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "progress/scene_names.h"

namespace vm::app {

namespace {

// Sizes are compared first because this form of std::equal would otherwise read past a shorter b.
// The casts keep negative chars out of std::tolower, where they are undefined.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool one_of_the_game_scenes(std::string_view name) {
    for (const char* s : {scene_name::kSplash, scene_name::kMainMenu, scene_name::kGamePlay})
        if (same_name(name, s)) return true;
    return false;
}

}  // namespace

MonkeyHost::MonkeyHost(GameApp& app) : GameScenarioHost(app) {}

void MonkeyHost::frame() {
    try {
        GameScenarioHost::frame();
    } catch (const std::exception& e) {
        throw FrameFault(std::string("an exception escaped the frame: ") + e.what());
    } catch (...) {
        throw FrameFault("an exception of unknown type escaped the frame");
    }
    ++frames_;
    observe_scene();
}

void MonkeyHost::observe_scene() {
    // A new scene is built while the old one still exists, so a changed
    // address is a changed scene.
    const Scene& now = world().scene();
    if (&now == last_scene_) return;
    // Stored before the name check, so a scene that throws is counted once and does not throw
    // again on the next look.
    last_scene_ = &now;
    ++entered_[now.name()];
    if (!one_of_the_game_scenes(now.name()))
        throw FrameFault("the scene in play is \"" + now.name() +
                         "\", not one of the game's three");
}

void MonkeyLog::write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    if (record.level == LogLevel::Error) errors_.push_back(record);
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // a chain of string sums.
    std::string line = "[";
    line.append(to_string(record.level)).append("] ").append(record.tag).append(": ");
    line.append(record.text);
    latest_.push_back(std::move(line));
    if (latest_.size() > kKeptLines) latest_.pop_front();
}

std::vector<LogRecord> MonkeyLog::take_errors() {
    std::lock_guard lock(mutex_);
    // Leaves an empty list behind, so an error is handed out once.
    return std::exchange(errors_, {});
}

std::vector<std::string> MonkeyLog::latest() const {
    std::lock_guard lock(mutex_);
    return {latest_.begin(), latest_.end()};
}

}  // namespace vm::app
