#include "sdk/sdk_bench.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vm {
namespace {

// The figures `velomarch --bench` collects: one "name: <value> us" line each,
// in this order, and nothing left behind in the scratch folder.
TEST(SdkBench, PrintsEveryFigureAndCleansUp) {
    test::TempDir tmp;
    std::ostringstream out;
    run_sdk_bench(out, tmp.path().string());

    std::istringstream lines(out.str());
    for (const char* name :
         {"ads_round_trip_game_time_us", "ads_round_trip_real_time_us", "ads_dispatch_idle_us",
          "analytics_log_event_us", "analytics_commit_us", "analytics_log_event_sparse_us"}) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << name;
        const std::string prefix = std::string(name) + ": ";
        ASSERT_TRUE(line.starts_with(prefix) && line.ends_with(" us")) << line;
        const std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 3);
        EXPECT_EQ(value.find_first_not_of("0123456789."), std::string::npos) << line;
        EXPECT_GT(std::stod(value), 0.0) << line;
    }
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << extra;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

}  // namespace
}  // namespace vm
