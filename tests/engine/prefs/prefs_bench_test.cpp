#include "engine/prefs/prefs_bench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace vm {
namespace {

// One "name: <value with 3 decimals> us" line; the value, or -1 if the line
// is not in that form.
double figure(std::istream& in, const std::string& name) {
    std::string line;
    if (!std::getline(in, line) || !line.starts_with(name + ": ") || !line.ends_with(" us")) {
        return -1;
    }
    const std::string value = line.substr(name.size() + 2, line.size() - name.size() - 5);
    const auto dot = value.find('.');
    if (dot == std::string::npos || value.size() - dot != 4 ||
        value.find_first_not_of("0123456789.") != std::string::npos) {
        return -1;
    }
    return std::stod(value);
}

// The output format that `velomarch --bench` collects, and no leftovers.
TEST(PrefsBench, PrintsBothFiguresAndCleansUp) {
    test::TempDir scratch;
    std::ostringstream out;
    run_prefs_bench(out, scratch.path().string());
    std::istringstream in(out.str());
    EXPECT_GT(figure(in, "prefs_get_us"), 0.0) << out.str();
    EXPECT_GT(figure(in, "prefs_set_us"), 0.0) << out.str();
    EXPECT_TRUE(in.peek() == std::char_traits<char>::eof()) << out.str();
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace vm
