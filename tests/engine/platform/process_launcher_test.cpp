/*
 * Runs launch_detached() on real commands and checks the result it reports and what it leaves
 * behind. The started program lives on independently of the test, so its effect is awaited by
 * polling the file system, while waitpid() shows whether the launcher has reaped what it forked.
 */
#include "engine/platform/process_launcher.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// True once no child of this process is left, zombies included.
bool no_children_left() {
    errno = 0;
    // With WNOHANG, waitpid() gives 0 while a child still runs and a pid when it has just reaped a
    // zombie. Only -1 with ECHILD means that there was no child at all.
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

bool appears_within(const fs::path& p, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ProcessLauncher, StartsTheProgramAndLeavesNoChildBehind) {
    const LaunchResult result = launch_detached({"true"});
    EXPECT_TRUE(result.started) << result.error;
    EXPECT_TRUE(no_children_left());
}

// Shell syntax in an argument reaches the program as plain text.
TEST(ProcessLauncher, ArgumentsArriveVerbatimWithoutAShell) {
    test::TempDir dir;
    const fs::path odd = dir.path() / "a; touch b $(touch c) `touch d` | e & f";
    const LaunchResult result = launch_detached({"touch", odd.string()});
    ASSERT_TRUE(result.started) << result.error;
    ASSERT_TRUE(appears_within(odd, std::chrono::seconds(10)));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    // A shell would have split the name at its special characters and made files such as b, c or d
    // beside it, raising the count.
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(no_children_left());
}

TEST(ProcessLauncher, MissingProgramIsReported) {
    const LaunchResult result = launch_detached({"velomarch-no-such-opener", "https://a.b"});
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.error, "cannot run velomarch-no-such-opener: No such file or directory");
    EXPECT_TRUE(no_children_left());
}

TEST(ProcessLauncher, EmptyCommandIsRefused) {
    EXPECT_FALSE(launch_detached({}).started);
    EXPECT_FALSE(launch_detached({""}).started);
}

}  // namespace
}  // namespace vm
