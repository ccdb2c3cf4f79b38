#include "app/options.h"

#include <charconv>

namespace vm::app {

namespace {
// A whole number from `lo` up, in full: "12x" and "" are not numbers.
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

const char* const kUsage =
    "usage: velomarch [--headless] [--data-dir DIR]\n"
    "       velomarch --headless --script FILE [--data-dir DIR]\n"
    "       velomarch --headless --monkey PRESSES [--seed N] [--trace]\n"
    "       velomarch --bench\n"
    "       velomarch analytics [--data-dir DIR]\n"
    "\n"
    "  --headless        run without a window or sound device\n"
    "  --data-dir DIR    keep progress in DIR instead of the user's data directory\n"
    "  --script FILE     play a scenario script (docs/scenarios.md); without\n"
    "                    --data-dir it uses a fresh temporary directory\n"
    "  --monkey PRESSES  let a restless player press PRESSES buttons at random,\n"
    "                    checking the game after every step; --seed N (default 1)\n"
    "                    picks the run, and the same seed plays the same steps;\n"
    "                    --trace prints every step, as a scenario line\n"
    "  --bench           run the benchmarks and print one figure per line\n"
    "  analytics         print the recorded analytics events\n"
    "  --help            show this text\n";

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    bool analytics = false;
    bool bench = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw UsageError(std::string(name) + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.mode = Mode::Help;
            return o;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            o.data_dir = value("--data-dir");
        } else if (a.rfind("--data-dir=", 0) == 0) {
            o.data_dir = a.substr(11);
            if (o.data_dir->empty()) throw UsageError("--data-dir needs a value");
        } else if (a == "--script") {
            o.script = value("--script");
        } else if (a == "--monkey") {
            o.monkey_presses = parse_count<long long>("--monkey", value("--monkey"), 1);
        } else if (a == "--seed") {
            o.seed = parse_count<std::uint64_t>("--seed", value("--seed"), 0);
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--bench") {
            bench = true;
        } else if (a == "analytics" && i == 0) {
            analytics = true;
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    if (analytics) {
        if (o.script || bench || o.headless || o.monkey_presses)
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
