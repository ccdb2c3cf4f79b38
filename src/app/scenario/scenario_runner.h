#pragma once
// Plays a scenario script against the real scenes: actions a player would
// take and checks of what the game shows and stores. The language is
// documented in docs/scenarios.md.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player_press.h"
#include "app/scenario/scenario_host.h"
#include "app/scenario/script.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace vm {
class Behaviour;
class ClassInfo;
struct FieldAccess;
}  // namespace vm

namespace vm::app {

// A line that cannot run: bad usage, a bad number, a reference that cannot
// be resolved. Reported as an error with its line number.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An action that ran but did not do what it should (a press on a hidden or
// covered button). Reported as a failed check.
class ActionFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScenarioRunner {
public:
    ScenarioRunner(ScenarioHost& host, std::ostream& out);
    ~ScenarioRunner();

    // Returns the exit code: 0 when every check passed and every line ran.
    int run(const Script& script);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    using Args = std::vector<std::string>;  // the tokens after the command word(s)
    struct Command {
        int min_args;
        int max_args;
        void (ScenarioRunner::*run)(const Args&);
        // Checks the arguments that can be checked before the script runs
        // (times, frame counts, numbers); throws ScriptError.
        void (*check_args)(const Args&) = nullptr;
    };
    static const std::map<std::string, Command, std::less<>>& actions();
    static const std::map<std::string, Command, std::less<>>& expectations();
    // The command of a line and its arguments; nullptr with a message when
    // unknown, when the count of arguments is wrong or when an argument that
    // can be checked before running is bad.
    static const Command* find_command(const ScriptLine& line, Args& args, std::string& error);

    void run_line(const ScriptLine& line);
    void check(bool ok, const std::string& found);
    void run_frames(long long frames);

    // --- references (scenario_refs.cpp)
    SceneObject& resolve_object(const std::string& ref);
    // `Class.field` / `Class.field[i]` of the live behaviour (or class-wide value).
    FieldAccess resolve_field(const std::string& class_and_field, std::optional<long long>* index);
    SceneObject& resolve_button(const std::string& ref);
    MaterialRef resolve_material(const std::string& ref);
    SceneObject& require_bus();

    // --- actions (scenario_actions.cpp)
    void act_store(const Args&);
    void act_boot(const Args&);
    void act_load(const Args&);
    void act_wait(const Args&);
    void act_frames(const Args&);
    void act_press(const Args&);
    void act_hold(const Args&);
    void act_call(const Args&);
    void act_contact(const Args&);
    void act_drive(const Args&);
    void act_network(const Args&);
    void act_ads(const Args&);
    void act_screenshot(const Args&);
    void act_mark(const Args&);
    void act_drag(const Args&);
    void press_and_release(SceneObject& button, long long hold_frames);
    // Where a finger would go on REF (app/player_press.h); throws
    // ActionFailed when REF is hidden or has no area on screen, or while an
    // interstitial covers the game.
    PressAim aim_target(SceneObject& object, bool must_catch_pointer);

    // --- expectations (scenario_expectations.cpp)
    void expect_scene(const Args&);
    void expect_active(const Args&);
    void expect_inactive(const Args&);
    void expect_visible(const Args&);
    void expect_hidden(const Args&);
    void expect_text(const Args&);
    void expect_store(const Args&);
    void expect_field(const Args&);
    void expect_event(const Args&);
    void expect_no_event(const Args&);
    void expect_log(const Args&);
    void expect_no_log(const Args&);
    void expect_position(const Args&);
    void expect_timescale(const Args&);
    void expect_volume(const Args&);
    void expect_kinematic(const Args&);
    void expect_engine(const Args&);
    void expect_speed(const Args&);
    void expect_travelled(const Args&);
    void expect_scheme(const Args&);
    void expect_orbit(const Args&);
    void expect_renderer(const Args&);
    void expect_image(const Args&);
    void expect_animator(const Args&);
    void expect_animstate(const Args&);
    void expect_sky(const Args&);
    void expect_ambient(const Args&);
    void expect_light(const Args&);
    void expect_paint(const Args&);
    void expect_banner(const Args&);
    void expect_interstitial(const Args&);
    void expect_opened(const Args&);

    ScenarioHost& host_;
    std::ostream& out_;
    std::shared_ptr<MemorySink> log_;
    std::unique_ptr<ScopedLogSink> log_scope_;
    const ScriptLine* line_ = nullptr;
    int passed_ = 0;
    int failed_ = 0;
    std::optional<Vec3> mark_;
    int volumes_made_ = 0;
};

// Parsing helpers shared by the command files; they throw ScriptError.
double parse_number(const std::string& token);
long long parse_integer(const std::string& token);
// A whole number that a stored value can hold (32 bits, signed).
std::int32_t parse_int32(const std::string& token);
bool parse_bool(const std::string& token, const char* yes, const char* no);
LogLevel parse_log_level(const std::string& token);

// The longest stretch of game time one line may ask for: a simulated day.
// Anything longer is a typo, and would otherwise run for hours.
inline constexpr double kMaxScriptSeconds = 24 * 60 * 60;
inline constexpr double kScriptFramesPerSecond = 60;
inline constexpr long long kMaxScriptFrames =
    static_cast<long long>(kMaxScriptSeconds * kScriptFramesPerSecond);
// A time in seconds of game time, 0 to kMaxScriptSeconds, as whole frames.
long long parse_seconds_as_frames(const std::string& token);
// A frame count, 0 to kMaxScriptFrames.
long long parse_frame_count(const std::string& token);

}  // namespace vm::app
