#include <gtest/gtest.h>

#include "app/options.h"

namespace vm::app {
namespace {

TEST(Options, ModesAndValues) {
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        bool headless;
        std::optional<std::string> data_dir;
    };
    const Case cases[] = {
        {{}, Mode::Play, false, std::nullopt},
        {{"--headless"}, Mode::Play, true, std::nullopt},
        {{"--headless", "--data-dir", "/tmp/save"}, Mode::Play, true, "/tmp/save"},
        {{"--data-dir=/tmp/x", "--headless", "--script", "a.scenario"}, Mode::Script, true, "/tmp/x"},
        {{"--bench"}, Mode::Bench, false, std::nullopt},
        {{"analytics", "--data-dir", "d"}, Mode::Analytics, false, "d"},
        {{"--headless", "--help"}, Mode::Help, true, std::nullopt},
    };
    for (const auto& c : cases) {
        Options o = parse_options(c.args);
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.headless, c.headless);
        EXPECT_EQ(o.data_dir, c.data_dir);
    }
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--bench", "--script", "x"}, "--bench and --script do not go together"},
        {{"--headless", "analytics"}, "unknown option 'analytics'"},
        {{"analytics", "--script", "x"}, "analytics takes only --data-dir"},
    };
    for (const auto& [args, message] : cases) {
        try {
            parse_options(args);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

}  // namespace
}  // namespace vm::app
