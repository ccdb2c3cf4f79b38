/*
 * Writes a log file through RunLog at different levels and reads it back to see which lines got
 * through. One line comes from a failure that catch_all swallows and the other from a plain info
 * call.
 */
#include "app/run_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/catch_all.h"
#include "engine/core/errors.h"

namespace vm::app {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log line names this function, so renaming it means changing the expected text too.
void swallow_a_failure() {
    catch_all([] { throw MissingObject("GameManager.GasBtn is not set"); });
}

// What a run's velomarch.log holds after a swallowed failure and an info
// line: the debug line only when asked for.
TEST(RunLog, DebugLinesAppearOnlyWithLogLevelDebug) {
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("velomarch-run-log-" + std::to_string(::getpid()));
    struct Case {
        std::optional<LogLevel> level;
        bool has_debug;
        bool has_info;
    };
    const Case cases[] = {
        {std::nullopt, false, true},
        {LogLevel::Debug, true, true},
        {LogLevel::Warning, false, false},
    };
    for (const Case& c : cases) {
        // Lines left by the case before would otherwise count for this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            // The block ends the log's life before the file is read.
            RunLog log(dir, c.level);
            swallow_a_failure();
            Log::info("Game", "level 1 started");
        }
        const std::string text = read_file(dir / RunLog::kFileName);
        // Comparing with the flag checks absence as strictly as presence.
        EXPECT_EQ(text.find("[debug] CatchAll: app.swallow_a_failure ended at a failed step: "
                            "MissingObject: GameManager.GasBtn is not set") != std::string::npos,
                  c.has_debug)
            << text;
        EXPECT_EQ(text.find("[info] Game: level 1 started") != std::string::npos, c.has_info)
            << text;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vm::app
