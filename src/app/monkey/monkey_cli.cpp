#include "app/monkey/monkey_cli.h"

#include <optional>
#include <ostream>

#include "app/monkey/crash_report.h"
#include "app/monkey/monkey.h"
#include "app/options.h"
#include "app/run_log.h"

namespace vm::app {

int run_monkey_cli(const Options& o, const std::filesystem::path& data_dir, std::ostream& out) {
    // Quiet unless asked: the errors the game logs on purpose would fill the screen.
    std::optional<RunLog> log;
    if (o.log_level) log.emplace(data_dir, o.log_level);
    MonkeyOptions options;
    options.presses = o.monkey_presses.value_or(1000);
    options.seed = o.seed.value_or(1);
    options.data_dir = data_dir;
    // A crash or a sanitizer's report ends the process before any fault is
    // returned: the run's name and its last steps go out with it.
    CrashReport crash(options);
    options.on_step = [&](long long step, const std::string& line) {
        crash.step(step, line);
        if (o.trace) out << "step " << step << ": " << line << "\n";
    };
    out << "monkey: seed " << options.seed << ", " << options.presses << " presses\n" << std::flush;
    MonkeyFigures figures;
    auto fault = run_monkey(options, figures);
    if (fault) {
        out << describe_fault(*fault, options);
        return 1;
    }
    out << describe_figures(figures);
    return 0;
}

}  // namespace vm::app
