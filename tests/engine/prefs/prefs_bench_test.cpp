#include "engine/prefs/prefs_bench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace vm {
namespace {

// The output format that `velomarch --bench` collects, and no leftovers.
TEST(PrefsBench, PrintsBothFiguresAndCleansUp) {
    test::TempDir scratch;
    std::ostringstream out;
    run_prefs_bench(out, scratch.path().string());
    const std::regex expected(R"(prefs_get_us: (\d+\.\d{3}) us\nprefs_set_us: (\d+\.\d{3}) us\n)");
    std::smatch m;
    const std::string text = out.str();
    ASSERT_TRUE(std::regex_match(text, m, expected)) << text;
    EXPECT_GT(std::stod(m[1]), 0.0);
    EXPECT_GT(std::stod(m[2]), 0.0);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace vm
