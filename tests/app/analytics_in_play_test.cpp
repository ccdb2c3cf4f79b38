// The game and its analytics file: a bad file never stops a run, and the
// `velomarch analytics` listing leaves the disk as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_app.h"
#include "app/game_scenario_host.h"
#include "app/scenario/scenario_runner.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsInPlay, AGarbageFileIsSetAsideAndTheRunRecordsItsEvents) {
    test::TempDir dir;
    // 3000 bytes of the letter Z lack the header a database file starts with, so the app meets a
    // file it can't open as one.
    test::write_bytes(dir.path() / "analytics.db", std::string(3000, '\x5a'));
    std::ostringstream out;
    int rc = 0;
    {
        // The inner scope destroys the runner, host and app before the directory is searched
        // below.
        GameApp app({dir.path(), true});
        GameScenarioHost host(app);
        ScenarioRunner runner(host, out);
        // Level 3 is stored before the scene loads, so the start event must be named LevelStart3.
        // Finding it exactly once shows that recording works again after the bad file was moved.
        rc =
            runner.run(parse_script("store set levelNumber 3\n"
                                    "load GamePlay\n"
                                    "wait 0.5\n"
                                    "expect event LevelStart3 count 1\n"));
    }
    EXPECT_EQ(rc, 0) << out.str();
    int moved = 0;
    // Each matching name adds 1. The -shm and -wal companions of a moved database are left out, so
    // one set-aside counts once.
    for (const auto& e : fs::directory_iterator(dir.path()))
        moved += e.path().filename().string().starts_with("analytics.db.bad-") &&
                 !e.path().filename().string().ends_with("-shm") &&
                 !e.path().filename().string().ends_with("-wal");
    EXPECT_EQ(moved, 1);
}

TEST(AnalyticsInPlay, TheListingOfANewPlayerCreatesNoDataDirectory) {
    test::TempDir dir;
    const std::string missing = (dir.path() / "new-player").string();
    std::vector<std::string> args = {"velomarch", "analytics", "--data-dir", missing};
    // argv points into the strings held by args, so args must stay alive and unchanged until
    // run_cli returns.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    EXPECT_EQ(run_cli(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace vm::app
