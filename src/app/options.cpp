#include "app/options.h"

#include <charconv>
#include <set>

namespace vm::app {

const char* const kUsage =
    "usage: velomarch [--headless] [--data-dir DIR] [--log-level LEVEL]\n"
    "       velomarch --headless --script FILE [--data-dir DIR] [--log-level LEVEL]\n"
    "       velomarch --headless --monkey PRESSES [--seed N] [--trace] [--log-level LEVEL]\n"
    "       velomarch --bench\n"
    "       velomarch analytics [--data-dir DIR]\n"
    "\n"
    "  --headless        run without a window or sound device\n"
    "  --data-dir DIR    keep progress in DIR instead of the user's data directory\n"
    "  --script FILE     play a scenario script (docs/scenarios.md); without\n"
    "                    --data-dir it uses a fresh temporary directory\n"
    "  --log-level LEVEL the lowest log level written, on stderr and in the data\n"
    "                    directory's velomarch.log: debug, info, warning or error\n"
    "                    (default: warnings on stderr, info in the file; debug\n"
    "                    adds what the game swallows on purpose)\n"
    "  --monkey PRESSES  let a restless player press PRESSES buttons at random,\n"
    "                    checking the game after every step (docs/monkey.md);\n"
    "                    --seed N (default 1) picks the run, and the same seed\n"
    "                    plays the same steps; --trace prints every step\n"
    "  --bench           run the benchmarks and print one figure per line\n"
    "  analytics         print the recorded analytics events\n"
    "  --help            show this text\n";

namespace {

constexpr const char* kValueOptions[] = {"--data-dir", "--script", "--log-level", "--monkey",
                                         "--seed"};

bool takes_value(const std::string& name) {
    for (const char* option : kValueOptions)
        if (name == option) return true;
    return false;
}

// A whole number from `lo` up, in full: "12x" is not a number.
template <class T>
T parse_count(const std::string& name, const std::string& text, T lo) {
    T v{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < lo)
        throw UsageError(name + " takes a whole number from " + std::to_string(lo) + ", not '" +
                         text + "'");
    return v;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    bool analytics = false;
    bool bench = false;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        if (a == "--help" || a == "-h") {
            o.mode = Mode::Help;
            return o;
        }
        // "--name=value" is the same as "--name value".
        std::optional<std::string> inline_value;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = a.substr(eq + 1);
            a.resize(eq);
            if (!takes_value(a)) throw UsageError(a + " takes no value");
        }
        if (!seen.insert(a).second) throw UsageError(a + " is given more than once");
        auto value = [&]() {
            std::string v;
            if (inline_value) {
                v = *inline_value;
            } else if (i + 1 < args.size()) {
                v = args[++i];
            }
            if (v.empty()) throw UsageError(a + " needs a value");
            // `--data-dir --headless` means a forgotten value, not a
            // directory named "--headless".
            if (v.rfind("--", 0) == 0)
                throw UsageError(a + " needs a value, found the option '" + v + "'");
            return v;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            o.data_dir = value();
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--log-level") {
            const std::string v = value();
            o.log_level = log_level_from_string(v);
            if (!o.log_level)
                throw UsageError("--log-level takes debug, info, warning or error, not '" + v +
                                 "'");
        } else if (a == "--monkey") {
            o.monkey_presses = parse_count<long long>(a, value(), 1);
        } else if (a == "--seed") {
            o.seed = parse_count<std::uint64_t>(a, value(), 0);
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--bench") {
            bench = true;
        } else if (a == "analytics" && i == 0) {
            analytics = true;
        } else {
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    if (analytics) {
        if (o.script || bench || o.headless || o.log_level || o.monkey_presses)
            throw UsageError("analytics takes only --data-dir");
        o.mode = Mode::Analytics;
    } else if (o.monkey_presses) {
        if (o.script || bench) throw UsageError("--monkey goes with neither --script nor --bench");
        if (o.data_dir) throw UsageError("--monkey plays in a fresh directory: drop --data-dir");
        o.mode = Mode::Monkey;
    } else if (bench) {
        if (o.script) throw UsageError("--bench and --script do not go together");
        o.mode = Mode::Bench;
    } else if (o.script) {
        o.mode = Mode::Script;
    }
    if ((o.seed || o.trace) && o.mode != Mode::Monkey)
        throw UsageError(std::string(o.seed ? "--seed" : "--trace") + " goes with --monkey");
    return o;
}

}  // namespace vm::app
