// What the monkey prints: a fault with the way to play the run again, and
// the figures of a run.

#include <cstdio>
#include <sstream>

#include "app/monkey/monkey.h"

namespace vm::app {

// Seed and press count are repeated as a command line, since the run is picked by them and not by
// the steps listed below it.
std::string describe_fault(const MonkeyFault& fault, const MonkeyOptions& options) {
    std::ostringstream out;
    out << "monkey: FAULT after step " << fault.step << " (seed " << options.seed << ", "
        << options.presses << " presses)\n  " << fault.what << "\n"
        << "play it again: velomarch --headless --monkey " << options.presses << " --seed "
        << options.seed << "\n"
        << "the last steps, as scenario lines:\n";
    for (const auto& s : fault.last_steps)
        out << "  " << s << "\n";
    // Without log lines the heading is left out too.
    if (!fault.last_log.empty()) {
        out << "the last lines of the log:\n";
        for (const auto& l : fault.last_log)
            out << "  " << l << "\n";
    }
    return out.str();
}

std::string describe_figures(const MonkeyFigures& f) {
    std::ostringstream out;
    char hours[32];
    // Two decimals, so 5400 game seconds print as "1.50"; snprintf cuts a longer text at the
    // buffer's size.
    std::snprintf(hours, sizeof hours, "%.2f", f.game_seconds / 3600.0);
    out << "presses " << f.presses << " (holds " << f.holds << ", drags " << f.drags << "), steps "
        << f.steps << ", waits " << f.waits << ", drives " << f.drives << ", flips " << f.flips
        << ", interstitials closed " << f.ads_closed << "\n"
        << "game hours " << hours << ", game starts " << f.game_starts << "\n"
        << "scenes entered:";
    // Name and count pairs stay on the heading's line; the newline that opens the next text ends
    // it.
    for (const auto& [name, n] : f.scenes)
        out << " " << name << " " << n;
    out << "\nlevels started " << f.levels_started << ", completed " << f.levels_completed
        << ", failed " << f.levels_failed << "; buses bought " << f.buses_bought << "\n";
    // The whole line, its closing newline included, depends on there being such errors, so a run
    // without them prints no empty heading.
    if (!f.expected_errors.empty()) {
        out << "errors the game logs on purpose:";
        for (const auto& [text, n] : f.expected_errors)
            out << " \"" << text << "\" " << n;
        out << "\n";
    }
    return out.str();
}

}  // namespace vm::app
