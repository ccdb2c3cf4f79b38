#include "app/scenario/scenario_runner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/core/errors.h"

namespace vm::app {

double parse_number(const std::string& token) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(token.c_str(), &end);
    if (token.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        throw ScriptError("'" + token + "' is not a number");
    return v;
}

long long parse_integer(const std::string& token) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(token.c_str(), &end, 10);
    if (token.empty() || *end != '\0' || errno == ERANGE)
        throw ScriptError("'" + token + "' is not a whole number");
    return v;
}

bool parse_bool(const std::string& token, const char* yes, const char* no) {
    if (token == yes) return true;
    if (token == no) return false;
    throw ScriptError("expected " + std::string(yes) + " or " + no + ", found '" + token + "'");
}

ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::ostream& out)
    : host_(host),
      out_(out),
      log_(std::make_shared<MemorySink>()),
      log_scope_(std::make_unique<ScopedLogSink>(log_)) {}

ScenarioRunner::~ScenarioRunner() = default;

const std::map<std::string, ScenarioRunner::Command, std::less<>>& ScenarioRunner::actions() {
    static const std::map<std::string, Command, std::less<>> table{
        {"store", {2, 3, &ScenarioRunner::act_store}},
        {"boot", {0, 0, &ScenarioRunner::act_boot}},
        {"load", {1, 1, &ScenarioRunner::act_load}},
        {"wait", {1, 1, &ScenarioRunner::act_wait}},
        {"frames", {1, 1, &ScenarioRunner::act_frames}},
        {"press", {1, 1, &ScenarioRunner::act_press}},
        {"hold", {2, 2, &ScenarioRunner::act_hold}},
        {"call", {1, 2, &ScenarioRunner::act_call}},
        {"contact", {1, 1, &ScenarioRunner::act_contact}},
        {"drive", {0, 1, &ScenarioRunner::act_drive}},
        {"network", {1, 1, &ScenarioRunner::act_network}},
        {"ads", {1, 2, &ScenarioRunner::act_ads}},
        {"screenshot", {1, 1, &ScenarioRunner::act_screenshot}},
        {"mark", {0, 0, &ScenarioRunner::act_mark}},
    };
    return table;
}

const std::map<std::string, ScenarioRunner::Command, std::less<>>& ScenarioRunner::expectations() {
    static const std::map<std::string, Command, std::less<>> table{
        {"scene", {1, 1, &ScenarioRunner::expect_scene}},
        {"active", {1, 1, &ScenarioRunner::expect_active}},
        {"inactive", {1, 1, &ScenarioRunner::expect_inactive}},
        {"visible", {1, 1, &ScenarioRunner::expect_visible}},
        {"hidden", {1, 1, &ScenarioRunner::expect_hidden}},
        {"text", {2, 2, &ScenarioRunner::expect_text}},
        {"store", {2, 2, &ScenarioRunner::expect_store}},
        {"field", {2, 2, &ScenarioRunner::expect_field}},
        {"event", {1, 1, &ScenarioRunner::expect_event}},
        {"no-event", {1, 1, &ScenarioRunner::expect_no_event}},
        {"log", {2, 2, &ScenarioRunner::expect_log}},
        {"timescale", {1, 1, &ScenarioRunner::expect_timescale}},
        {"volume", {1, 1, &ScenarioRunner::expect_volume}},
        {"kinematic", {1, 1, &ScenarioRunner::expect_kinematic}},
        {"engine", {2, 2, &ScenarioRunner::expect_engine}},
        {"speed", {2, 2, &ScenarioRunner::expect_speed}},
        {"travelled", {2, 2, &ScenarioRunner::expect_travelled}},
        {"scheme", {1, 1, &ScenarioRunner::expect_scheme}},
        {"orbit", {1, 1, &ScenarioRunner::expect_orbit}},
        {"renderer", {2, 2, &ScenarioRunner::expect_renderer}},
        {"image", {2, 2, &ScenarioRunner::expect_image}},
        {"animator", {2, 2, &ScenarioRunner::expect_animator}},
        {"animstate", {2, 2, &ScenarioRunner::expect_animstate}},
        {"sky", {1, 1, &ScenarioRunner::expect_sky}},
        {"ambient", {4, 4, &ScenarioRunner::expect_ambient}},
        {"light", {5, 5, &ScenarioRunner::expect_light}},
        {"paint", {5, 5, &ScenarioRunner::expect_paint}},
        {"banner", {2, 2, &ScenarioRunner::expect_banner}},
        {"interstitial", {1, 1, &ScenarioRunner::expect_interstitial}},
        {"opened", {1, 1, &ScenarioRunner::expect_opened}},
    };
    return table;
}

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
        error =
            "'" + t[0] + (first_arg == 2 ? " " + t[1] : "") + "' takes " +
            (command->min_args == command->max_args
                 ? std::to_string(command->min_args)
                 : std::to_string(command->min_args) + " to " + std::to_string(command->max_args)) +
            " argument(s), found " + std::to_string(n);
        return nullptr;
    }
    return command;
}

int ScenarioRunner::run(const Script& script) {
    // Every line is checked before anything runs: a script that cannot be
    // read in full does not half-run.
    std::vector<ParseError> errors = script.errors;
    for (const auto& line : script.lines) {
        Args args;
        std::string error;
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
        line_ = &line;
        try {
            run_line(line);
        } catch (const NotAvailable& e) {
            check(false, e.what());
        } catch (const ActionFailed& e) {
            check(false, e.what());
        } catch (const ScriptError& e) {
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
    line_ = nullptr;
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return clean && failed_ == 0 ? 0 : 1;
}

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
