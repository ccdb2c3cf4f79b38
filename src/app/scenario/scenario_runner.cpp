/*
 * Checks a parsed script in full, then plays it line by line against the host and counts passes
 * and failures. Two tables tie each command word to an argument count range, a handler and, for
 * some, an argument check. Both passes of a run go through the same lookup: the first collects the
 * errors of the whole script, the second fetches the handler to call. Handlers report by counting
 * a check or by throwing, and the run loop turns a throw into a failure of the current line. The
 * parsing helpers at the top serve the argument checks and throw on a bad token.
 */
#include "app/scenario/scenario_runner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/core/errors.h"

namespace vm::app {

// Accepts a token only when strtod uses it up: "12x" leaves `end` at the x and is refused. The
// empty token needs its own test, since `end` then sits on the terminator as it does after a good
// number. "nan" and "inf" are valid to strtod, so isfinite turns them away.
double parse_number(const std::string& token) {
    char* end = nullptr;
    // strtod does not clear errno on success, so an old ERANGE would refuse a good number.
    errno = 0;
    double v = std::strtod(token.c_str(), &end);
    if (token.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw ScriptError("'" + token + "' is not a number");
    return v;
}

// Base 10 is fixed: "010" is 10, while "0x10" stops at the x and "1.5" at the dot, and both are
// refused.
long long parse_integer(const std::string& token) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(token.c_str(), &end, 10);
    if (token.empty() || *end != '\0' || errno == ERANGE)
        throw ScriptError("'" + token + "' is not a whole number");
    return v;
}

std::int32_t parse_int32(const std::string& token) {
    const long long v = parse_integer(token);
    // The range test has to come before the cast, which would otherwise change the value:
    // 2147483647 passes, 2147483648 throws.
    if (v < INT32_MIN || v > INT32_MAX) throw ScriptError("'" + token + "' is outside 32 bits");
    return static_cast<std::int32_t>(v);
}

// Rounds to the nearest frame at 60 per second: 0.5 gives 30, 0.01 (0.6 of a frame) gives 1, and
// 0.005 (0.3) gives 0. The upper limit, 86400 seconds, is itself allowed and gives 5184000 frames.
long long parse_seconds_as_frames(const std::string& token) {
    const double seconds = parse_number(token);
    if (seconds < 0) throw ScriptError("a time cannot be negative");
    if (seconds > kMaxScriptSeconds)
        throw ScriptError("'" + token + "' seconds is more than a day of game time (at most " +
                          std::to_string(static_cast<long long>(kMaxScriptSeconds)) + ")");
    return std::llround(seconds * kScriptFramesPerSecond);
}

long long parse_frame_count(const std::string& token) {
    const long long n = parse_integer(token);
    if (n < 0) throw ScriptError("a frame count cannot be negative");
    if (n > kMaxScriptFrames)
        throw ScriptError("'" + token + "' frames is more than a day of game time (at most " +
                          std::to_string(kMaxScriptFrames) + ")");
    return n;
}

LogLevel parse_log_level(const std::string& token) {
    if (auto level = log_level_from_string(token)) return *level;
    throw ScriptError("log level debug, info, warning or error, not '" + token + "'");
}

// The match is exact, case included, so "On" is refused where "on" is expected.
bool parse_bool(const std::string& token, const char* yes, const char* no) {
    if (token == yes) return true;
    if (token == no) return false;
    throw ScriptError("expected " + std::string(yes) + " or " + no + ", found '" + token + "'");
}

// Keeps references to the host and the stream, so both must outlive the runner. `log_` is declared
// before `log_scope_` and so exists when the scope takes it; on destruction the scope goes first.
ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::ostream& out)
    : host_(host),
      out_(out),
      log_(std::make_shared<MemorySink>()),
      log_scope_(std::make_unique<ScopedLogSink>(log_)) {}

ScenarioRunner::~ScenarioRunner() = default;

namespace {

// Argument checks made before a script runs: a line that would ask for an
// absurd time, or that has a number that is not one, stops the script from
// starting, instead of hanging it or failing half-way through.
void check_numbers(const std::vector<std::string>& args, std::size_t from) {
    // The parsed values are dropped; only the throw matters, because handlers receive the tokens
    // as text.
    for (std::size_t i = from; i < args.size(); ++i)
        parse_number(args[i]);
}
void check_seconds_at_0(const std::vector<std::string>& a) {
    // `drive` may come without a time, so an empty list is valid here.
    if (!a.empty()) parse_seconds_as_frames(a[0]);
}
void check_seconds_at_1(const std::vector<std::string>& a) {
    // Indexes without a size test, as do the other checks here: find_command compares the argument
    // count with the table first.
    parse_seconds_as_frames(a[1]);
}
void check_frames(const std::vector<std::string>& a) {
    parse_frame_count(a[0]);
}
void check_drag(const std::vector<std::string>& a) {
    // The first argument is not a number and is left out; the next two may be any finite numbers,
    // negative ones included.
    check_numbers({a[1], a[2]}, 0);
    parse_seconds_as_frames(a[3]);
}
void check_store(const std::vector<std::string>& a) {
    // The table allows 2 to 3 arguments for both forms, so the exact count is settled here: "store
    // set KEY" passes the table and is refused at this point.
    if (a[0] == "set") {
        if (a.size() != 3) throw ScriptError("usage: store set KEY INT");
        parse_int32(a[2]);
    } else if (a[0] == "delete") {
        if (a.size() != 2) throw ScriptError("usage: store delete KEY");
    } else {
        throw ScriptError("store set or store delete, not '" + a[0] + "'");
    }
}
void check_on_off(const std::vector<std::string>& a) {
    // Taking the last argument lets one check serve both `network on` and the two-argument
    // expectations such as `renderer`.
    parse_bool(a.back(), "on", "off");
}
void check_true_false(const std::vector<std::string>& a) {
    parse_bool(a[0], "true", "false");
}
void check_shown_hidden(const std::vector<std::string>& a) {
    parse_bool(a.back(), "shown", "hidden");
}
void check_ads(const std::vector<std::string>& a) {
    const std::string& what = a[0];
    if (what == "fill") {
        if (a.size() != 2) throw ScriptError("usage: ads fill on|off");
        parse_bool(a[1], "on", "off");
    } else if (what == "latency") {
        if (a.size() == 2) parse_seconds_as_frames(a[1]);
    } else if (what == "close" || what == "leave") {
        if (a.size() != 1) throw ScriptError("usage: ads " + what);
    } else {
        throw ScriptError("ads fill, latency, close or leave, not '" + what + "'");
    }
}
void check_call(const std::vector<std::string>& a) {
    if (a[0].find('.') == std::string::npos) throw ScriptError("usage: call Class.operation [INT]");
    if (a.size() == 2) parse_int32(a[1]);
}
void check_all_numbers(const std::vector<std::string>& a) {
    check_numbers(a, 0);
}
void check_numbers_after_ref(const std::vector<std::string>& a) {
    check_numbers(a, 1);
}
void check_stored_value(const std::vector<std::string>& a) {
    // The word "missing" is accepted in place of a number; anything else must fit 32 bits, the
    // same limit that `store set` has.
    if (a[1] != "missing") parse_int32(a[1]);
}
void check_comparison(const std::vector<std::string>& a) {
    if (a[0] != "<" && a[0] != ">") throw ScriptError("expected < or >, found '" + a[0] + "'");
    parse_number(a[1]);
}
void check_integer(const std::vector<std::string>& a) {
    parse_integer(a[0]);
}
void check_position(const std::vector<std::string>& a) {
    check_numbers(a, 1);
    // With exactly five arguments, the last is the tolerance. Zero is allowed.
    if (parse_number(a[4]) < 0) throw ScriptError("a tolerance cannot be negative");
}
void check_event(const std::vector<std::string>& a) {
    if (a.size() == 1) return;
    // The table's range of 1 to 3 also lets through two arguments, a name and "count" without its
    // number, which is refused here. A count of 0 is valid.
    if (a.size() != 3 || a[1] != "count") throw ScriptError("usage: expect event NAME count N");
    if (parse_integer(a[2]) < 0) throw ScriptError("a count cannot be negative");
}
void check_log(const std::vector<std::string>& a) {
    parse_log_level(a[0]);
}

}  // namespace

// Each entry gives the least and greatest argument count, the handler and an optional check; an
// entry without a check gets nullptr. The table is built on first use and never changes, so
// pointers to its entries stay valid.
const std::map<std::string, ScenarioRunner::Command, std::less<>>& ScenarioRunner::actions() {
    static const std::map<std::string, Command, std::less<>> table{
        {"store", {2, 3, &ScenarioRunner::act_store, check_store}},
        {"boot", {0, 0, &ScenarioRunner::act_boot}},
        {"load", {1, 1, &ScenarioRunner::act_load}},
        {"wait", {1, 1, &ScenarioRunner::act_wait, check_seconds_at_0}},
        {"frames", {1, 1, &ScenarioRunner::act_frames, check_frames}},
        {"press", {1, 1, &ScenarioRunner::act_press}},
        {"hold", {2, 2, &ScenarioRunner::act_hold, check_seconds_at_1}},
        {"drag", {4, 4, &ScenarioRunner::act_drag, check_drag}},
        {"call", {1, 2, &ScenarioRunner::act_call, check_call}},
        {"contact", {1, 1, &ScenarioRunner::act_contact}},
        {"drive", {0, 1, &ScenarioRunner::act_drive, check_seconds_at_0}},
        {"network", {1, 1, &ScenarioRunner::act_network, check_on_off}},
        {"ads", {1, 2, &ScenarioRunner::act_ads, check_ads}},
        {"screenshot", {1, 1, &ScenarioRunner::act_screenshot}},
        {"mark", {0, 0, &ScenarioRunner::act_mark}},
    };
    return table;
}

// Kept apart from the actions so that a word can be in both: `store` alone changes a value,
// `expect store` looks here and has its own count and check.
const std::map<std::string, ScenarioRunner::Command, std::less<>>& ScenarioRunner::expectations() {
    static const std::map<std::string, Command, std::less<>> table{
        {"scene", {1, 1, &ScenarioRunner::expect_scene}},
        {"active", {1, 1, &ScenarioRunner::expect_active}},
        {"inactive", {1, 1, &ScenarioRunner::expect_inactive}},
        {"visible", {1, 1, &ScenarioRunner::expect_visible}},
        {"hidden", {1, 1, &ScenarioRunner::expect_hidden}},
        {"text", {2, 2, &ScenarioRunner::expect_text}},
        {"store", {2, 2, &ScenarioRunner::expect_store, check_stored_value}},
        {"field", {2, 2, &ScenarioRunner::expect_field}},
        {"event", {1, 3, &ScenarioRunner::expect_event, check_event}},
        {"no-event", {1, 1, &ScenarioRunner::expect_no_event}},
        {"log", {2, 2, &ScenarioRunner::expect_log, check_log}},
        {"no-log", {2, 2, &ScenarioRunner::expect_no_log, check_log}},
        {"position", {5, 5, &ScenarioRunner::expect_position, check_position}},
        {"timescale", {1, 1, &ScenarioRunner::expect_timescale, check_all_numbers}},
        {"volume", {1, 1, &ScenarioRunner::expect_volume, check_all_numbers}},
        {"kinematic", {1, 1, &ScenarioRunner::expect_kinematic, check_true_false}},
        {"engine", {2, 2, &ScenarioRunner::expect_engine, check_all_numbers}},
        {"speed", {2, 2, &ScenarioRunner::expect_speed, check_comparison}},
        {"travelled", {2, 2, &ScenarioRunner::expect_travelled, check_comparison}},
        {"scheme", {1, 1, &ScenarioRunner::expect_scheme, check_integer}},
        {"orbit", {1, 1, &ScenarioRunner::expect_orbit, check_true_false}},
        {"renderer", {2, 2, &ScenarioRunner::expect_renderer, check_on_off}},
        {"image", {2, 2, &ScenarioRunner::expect_image, check_on_off}},
        {"animator", {2, 2, &ScenarioRunner::expect_animator, check_on_off}},
        {"animstate", {2, 2, &ScenarioRunner::expect_animstate}},
        {"sky", {1, 1, &ScenarioRunner::expect_sky}},
        {"ambient", {4, 4, &ScenarioRunner::expect_ambient, check_all_numbers}},
        {"light", {5, 5, &ScenarioRunner::expect_light, check_numbers_after_ref}},
        {"paint", {5, 5, &ScenarioRunner::expect_paint, check_numbers_after_ref}},
        {"banner", {2, 2, &ScenarioRunner::expect_banner, check_shown_hidden}},
        {"interstitial", {1, 1, &ScenarioRunner::expect_interstitial, check_shown_hidden}},
        {"opened", {1, 1, &ScenarioRunner::expect_opened}},
    };
    return table;
}

// For "expect store KEY 5", the first token selects the expectations, the second finds the entry
// and `args` becomes KEY and 5, which fits its count of exactly 2. The line must have at least one
// token, which Script promises for its lines.
const ScenarioRunner::Command* ScenarioRunner::find_command(const ScriptLine& line, Args& args,
                                                            std::string& error) {
    const auto& t = line.tokens;
    const Command* command = nullptr;
    std::size_t first_arg = 1;
    if (t[0] == "expect") {
        if (t.size() < 2) {
            error = "expect what?";
            return nullptr;
        }
        auto it = expectations().find(t[1]);
        if (it == expectations().end()) {
            error = "unknown expectation '" + t[1] + "'";
            return nullptr;
        }
        command = &it->second;
        first_arg = 2;
    } else {
        auto it = actions().find(t[0]);
        if (it == actions().end()) {
            error = "unknown command '" + t[0] + "'";
            return nullptr;
        }
        command = &it->second;
    }
    args.assign(t.begin() + static_cast<long>(first_arg), t.end());
    int n = static_cast<int>(args.size());
    if (n < command->min_args || n > command->max_args) {
        // A single number is printed when both limits agree, a range otherwise: "hold X" gives
        // "'hold' takes 2 argument(s), found 1".
        error =
            "'" + t[0] + (first_arg == 2 ? " " + t[1] : "") + "' takes " +
            (command->min_args == command->max_args
                 ? std::to_string(command->min_args)
                 : std::to_string(command->min_args) + " to " + std::to_string(command->max_args)) +
            " argument(s), found " + std::to_string(n);
        return nullptr;
    }
    // Must stay after the count test, because the checks index `args` directly. Their ScriptError
    // becomes the message, so a caller can go on to the next line.
    if (command->check_args) {
        try {
            command->check_args(args);
        } catch (const ScriptError& e) {
            error = e.what();
            return nullptr;
        }
    }
    return command;
}

// Returns 2 when the script was refused and nothing ran, 1 when something failed while running, 0
// otherwise. The counters belong to the runner and are not reset, so a second run on the same
// object adds to them.
int ScenarioRunner::run(const Script& script) {
    // Every line is checked before anything runs: a script that cannot be
    // read in full does not half-run.
    std::vector<ParseError> errors = script.errors;
    for (const auto& line : script.lines) {
        Args args;
        std::string error;
        // Goes on after a bad line so that one run reports all errors. Parse errors come first in
        // the list, then these, so the output need not be in line order.
        if (!find_command(line, args, error)) errors.push_back({line.number, error});
    }
    if (!errors.empty()) {
        for (const auto& e : errors)
            out_ << script.path << ":" << e.line << ": error: " << e.message << "\n";
        out_ << "0 passed, " << errors.size() << " failed\n";
        return 2;
    }
    bool clean = true;
    for (const auto& line : script.lines) {
        // Lets check() name the line, since handlers are passed only their arguments.
        line_ = &line;
        // A failure ends its own line, not the script; the next line still runs. The specific
        // types must be caught before std::exception, which they all derive from and which would
        // otherwise take them.
        try {
            run_line(line);
        } catch (const NotAvailable& e) {
            check(false, e.what());
        } catch (const ActionFailed& e) {
            check(false, e.what());
        } catch (const ScriptError& e) {
            // The line could not run, as opposed to a check that came out wrong, so it is printed
            // as an error rather than through check(), but still counts as a failure.
            out_ << "line " << line.number << ": error: " << line.text << "\n  " << e.what()
                 << "\n";
            ++failed_;
            clean = false;
        } catch (const std::exception& e) {
            out_ << "line " << line.number << ": error: " << line.text << "\n  " << e.what()
                 << "\n";
            ++failed_;
            clean = false;
        }
    }
    // The pointer refers into the caller's script, which may not live as long as the runner.
    line_ = nullptr;
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return clean && failed_ == 0 ? 0 : 1;
}

// Looks the command up again to rebuild its arguments, as the first pass in run() kept none. The
// result is used without a null test, so call this only for a line that has already passed
// find_command.
void ScenarioRunner::run_line(const ScriptLine& line) {
    Args args;
    std::string error;
    const Command* command = find_command(line, args, error);
    (this->*command->run)(args);
}

void ScenarioRunner::check(bool ok, const std::string& found) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << "line " << (line_ ? line_->number : 0) << ": FAILED: " << (line_ ? line_->text : "")
         << "\n  found: " << found << "\n";
}

}  // namespace vm::app
