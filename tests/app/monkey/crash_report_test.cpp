#include "app/monkey/crash_report.h"

#include <gtest/gtest.h>

#include <csignal>

#include "app/monkey/monkey.h"

namespace vm::app {
namespace {

// A run that dies under the monkey (a crash, a sanitizer's report) still
// says how to play it again, and what it was doing.
TEST(CrashReportDeathTest, ADyingRunNamesItsSeedAndLastSteps) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MonkeyOptions options;
    options.presses = 10;
    options.seed = 4;
    EXPECT_DEATH(
        {
            CrashReport report(options);
            for (int i = 1; i <= 25; ++i)
                report.step(i, "press /Canvas/Button" + std::to_string(i));
            std::raise(SIGSEGV);
        },
        "play it again: velomarch --headless --monkey 10 --seed 4(.|\n)*"
        "step 6: press /Canvas/Button6\n(.|\n)*step 25: press /Canvas/Button25");
}

}  // namespace
}  // namespace vm::app
