/*
 * Turns the command line into an Options value, in two stages. A loop reads the arguments left to
 * right, parses each value as it meets it and notes every option name in a set; after it, checks
 * on the whole combination refuse what does not go together and choose the mode. Those checks wait
 * for the end of the loop so that the order of the options does not matter, apart from --help,
 * which ends the parsing where it stands, and analytics, which must come first. Bad input leaves
 * as a UsageError with a message naming the option or the conflict.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <set>
#include <string>

#include "driving/game_manager.h"

namespace vm::app {

// The limits in this text are written by hand, while the parser takes the last level from
// GameManager::kLastLevel and has its own bounds for the render scale. A change to one does not
// reach the other.
const char* const kUsage =
    "usage: velomarch [--headless] [--data-dir DIR] [--log-level LEVEL] [WINDOW] [START]\n"
    "       velomarch [--headless] --script FILE [--data-dir DIR] [--log-level LEVEL] [WINDOW]\n"
    "       velomarch --screenshot FILE [--frames N] [START] [--data-dir DIR] [WINDOW]\n"
    "       velomarch --headless --monkey PRESSES [--seed N] [--trace] [--log-level LEVEL]\n"
    "       velomarch --bench\n"
    "       velomarch analytics [--data-dir DIR]\n"
    "\n"
    "  --headless        run without a window or sound device\n"
    "  WINDOW: --fullscreen (F11 toggles it), --gles (an OpenGL ES 3.0 context),\n"
    "          --no-vsync (frames as fast as they come, for measuring),\n"
    "          --render-scale S (the 3D view at S x the window's resolution,\n"
    "          0.25 to 1, the UI stays sharp; by default 0.75 on a software\n"
    "          renderer with 4 threads or fewer, else 1)\n"
    "  START:  --scene NAME (Splash, MainMenu or GamePlay) and --level N (the\n"
    "          driving scene at level N, 1 to 50; it is stored as the chosen level)\n"
    "  --screenshot FILE render N frames (default 60) of 1/60 s and write the last\n"
    "                    as PNG; without --data-dir it uses a fresh directory\n"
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
    "  --bench           run the benchmarks and print one figure per line (the\n"
    "                    window figures need a display: xvfb-run); its own\n"
    "                    children take --bench-window and --first-frame\n"
    "  analytics         print the recorded analytics events\n"
    "  --help            show this text\n";

namespace {

// Names that may be written as --name=value. The list only lets the inline form through: the
// branch for the name in parse_options must still call value(), or the inline text would be
// dropped without an error.
constexpr const char* kValueOptions[] = {"--data-dir",   "--script", "--log-level",
                                         "--screenshot", "--frames", "--scene",
                                         "--level",      "--monkey", "--seed"};

// Accepts the text only if std::stoi used all of it: "12x" stops after 2 of 3 characters and is
// refused, as are "0" and "-5".
int positive(const std::string& option, const std::string& v) {
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(v, &used);
    } catch (const std::exception&) {
        // Text that is no number and a number too large for int both land here; 0 characters used
        // cannot match the length of a non-empty value, so the test below refuses them.
        used = 0;
    }
    if (used != v.size() || n <= 0)
        throw UsageError(option + " takes a whole number above 0, not '" + v + "'");
    return n;
}

bool takes_value(const std::string& name) {
    for (const char* option : kValueOptions)
        if (name == option) return true;
    return false;
}

// The monkey's seed: any whole number from 0 to 2^64 - 1, in full.
std::uint64_t seed_number(const std::string& option, const std::string& v) {
    std::uint64_t n = 0;
    // from_chars on an unsigned type takes no sign and no leading space, and reports a number past
    // 2^64 - 1 as an error instead of wrapping it. The end pointer catches trailing text, as in
    // "12x".
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (error != std::errc() || end != v.data() + v.size())
        throw UsageError(option + " takes a whole number from 0, not '" + v + "'");
    return n;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    bool analytics = false;
    bool bench = false;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        // Returns before the combination checks, so conflicts among earlier options go unreported.
        // An argument refused earlier in the loop still throws first.
        if (a == "--help" || a == "-h") {
            o.mode = Mode::Help;
            return o;
        }
        // "--name=value" is the same as "--name value".
        std::optional<std::string> inline_value;
        // Only arguments starting with "--" are split, and at the first '=': "--data-dir=a=b"
        // gives the name "--data-dir" and the value "a=b". The value is copied out before the
        // resize cuts it off.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = a.substr(eq + 1);
            a.resize(eq);
            if (!takes_value(a)) throw UsageError(a + " takes no value");
        }
        // Runs after the split, so "--seed=1 --seed 2" counts as a repeat. Values are not entered
        // here, because value() steps over them.
        if (!seen.insert(a).second) throw UsageError(a + " is given more than once");
        // Takes the inline value if there is one, else the next argument, moving i past it so that
        // the loop does not read it as an option. Call it at most once per option: a second call
        // would consume another argument.
        auto value = [&]() {
            std::string v;
            if (inline_value) {
                v = *inline_value;
            } else if (i + 1 < args.size()) {
                v = args[++i];
            }
            // A missing last argument, an empty argument and "--name=" all end up here as an empty
            // string.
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
            o.monkey_presses = positive(a, value());
        } else if (a == "--seed") {
            o.seed = seed_number(a, value());
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--frames") {
            o.frames = positive(a, value());
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--level") {
            // Stored as the chosen level: a number outside the game's levels
            // would be left in the player's save.
            const std::string v = value();
            int level = 0;
            // A signed parse, so "-3" is read in full and then fails the range test, while "7a"
            // fails on the end pointer.
            auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), level);
            if (error != std::errc() || end != v.data() + v.size() || level < 1 ||
                level > GameManager::kLastLevel) {
                throw UsageError("--level takes a level from 1 to " +
                                 std::to_string(GameManager::kLastLevel) + ", not '" + v + "'");
            }
            o.level = level;
        } else if (a == "--render-scale") {
            const std::string v = value();
            char* end = nullptr;
            const float scale = std::strtof(v.c_str(), &end);
            // The range test is written as a negation so that "nan", which strtof accepts, is
            // refused too: every comparison with NaN is false.
            if (end != v.c_str() + v.size() || !(scale >= 0.25f && scale <= 1.0f))
                throw UsageError("--render-scale takes a number from 0.25 to 1, not '" + v + "'");
            o.render_scale = scale;
        } else if (a == "--first-frame") {
            o.first_frame = true;
        } else if (a == "--bench-window") {
            o.bench_window = true;
            // Implies --bench, so the mode and conflict checks below treat both alike.
            bench = true;
        } else if (a == "--bench") {
            // Counts only as the first argument; anywhere else the bare word is an unknown option,
            // unless value() has taken it as a value.
            bench = true;
        } else if (a == "analytics" && i == 0) {
            analytics = true;
        } else {
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    // --screenshot counts as a window option, so it is refused together with --headless. For
    // --render-scale the set of seen names is asked whether it was given.
    const bool window_options =
        o.fullscreen || o.gles || !o.vsync || o.screenshot || seen.count("--render-scale");
    if (o.headless && window_options)
        throw UsageError(
            "--fullscreen, --gles, --no-vsync, --render-scale and --screenshot need the "
            "window: drop --headless");
    if (seen.count("--frames") && !o.screenshot)
        throw UsageError("--frames goes with --screenshot");
    if (o.screenshot && o.script)
        throw UsageError(
            "--screenshot and --script do not go together (scripts take their "
            "own: the screenshot command)");
    if (o.script && (o.scene || o.level))
        throw UsageError(
            "--scene and --level do not go with --script (the script says where "
            "it goes)");
    // The order of these branches settles the mode, and each refuses its own conflicts first. With
    // none of them taken, the mode keeps the default from Options.
    if (analytics) {
        if (o.script || bench || o.headless || o.log_level || window_options || o.scene ||
            o.level || o.monkey_presses)
            throw UsageError("analytics takes only --data-dir");
        o.mode = Mode::Analytics;
    } else if (o.monkey_presses) {
        if (o.script || bench || o.screenshot)
            throw UsageError("--monkey goes with neither --script, --screenshot nor --bench");
        if (o.scene || o.level)
            throw UsageError(
                "--monkey starts at the boot, as a player does: drop --scene and --level");
        if (o.data_dir) throw UsageError("--monkey plays in a fresh directory: drop --data-dir");
        o.mode = Mode::Monkey;
    } else if (bench) {
        if (o.script) throw UsageError("--bench and --script do not go together");
        o.mode = Mode::Bench;
    } else if (o.script) {
        o.mode = Mode::Script;
    } else if (o.screenshot) {
        o.mode = Mode::Screenshot;
    }
    // Covers every other mode at once, analytics included. The test is whether a seed was given,
    // not its number, so "--seed 0" without --monkey is refused as well. With both options
    // present, the message names --seed.
    if ((o.seed || o.trace) && o.mode != Mode::Monkey)
        throw UsageError(std::string(o.seed ? "--seed" : "--trace") + " goes with --monkey");
    return o;
}

}  // namespace vm::app
