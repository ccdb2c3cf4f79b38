/*
 * Runs a scenario without root's rights, in a forked child when the tests are root, and directly
 * otherwise.
 */
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vm::test {

namespace {

// "nobody" on Debian.
constexpr uid_t kUnprivilegedId = 65534;

}  // namespace

bool running_as_root() {
    return ::geteuid() == 0;
}

void give_to_unprivileged(const std::filesystem::path& p) {
    if (running_as_root()) {
        ASSERT_EQ(::chown(p.c_str(), kUnprivilegedId, kUnprivilegedId), 0) << p;
    }
}

void run_unprivileged(const std::function<std::string()>& scenario) {
    if (!running_as_root()) {
        EXPECT_EQ(scenario(), "");
        return;
    }
    // The group changes first, because after setuid the process may no longer change it. The child
    // exits with 0 only if the scenario reports nothing; what it changes in memory does not reach
    // the parent.
    EXPECT_EXIT(
        {
            if (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0) {
                std::fputs("cannot switch to the unprivileged user\n", stderr);
                std::_Exit(2);
            }
            const std::string failures = scenario();
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace vm::test
