#include "app/options.h"

namespace vm::app {

const char* const kUsage =
    "usage: velomarch [--headless] [--data-dir DIR]\n"
    "       velomarch --headless --script FILE [--data-dir DIR]\n"
    "       velomarch --bench\n"
    "       velomarch analytics [--data-dir DIR]\n"
    "\n"
    "  --headless        run without a window or sound device\n"
    "  --data-dir DIR    keep progress in DIR instead of the user's data directory\n"
    "  --script FILE     play a scenario script (docs/scenarios.md); without\n"
    "                    --data-dir it uses a fresh temporary directory\n"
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
        } else if (a == "--bench") {
            bench = true;
        } else if (a == "analytics" && i == 0) {
            analytics = true;
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    if (analytics) {
        if (o.script || bench || o.headless) throw UsageError("analytics takes only --data-dir");
        o.mode = Mode::Analytics;
    } else if (bench) {
        if (o.script) throw UsageError("--bench and --script do not go together");
        o.mode = Mode::Bench;
    } else if (o.script) {
        o.mode = Mode::Script;
    }
    return o;
}

}  // namespace vm::app
