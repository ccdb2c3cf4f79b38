/*
 * Feeds parse_options lists of words, without the program's name, and looks at what comes back.
 * Accepted lines are judged by the fields of the returned Options, both those the words set and
 * those left at their defaults. Refused lines must throw UsageError, and its whole text is
 * compared, so rewording a message in the parser means changing the row here too.
 */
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
    // A value may follow its option as the next word or after '=', and both forms must give the
    // same field. The bare word analytics picks its mode when it comes first; after --headless it
    // is refused, as a row further down shows. With --headless --help the mode is Help, yet
    // headless is still recorded.
    const Case cases[] = {
        {{}, Mode::Play, false, std::nullopt},
        {{"--headless"}, Mode::Play, true, std::nullopt},
        {{"--headless", "--data-dir", "/tmp/save"}, Mode::Play, true, "/tmp/save"},
        {{"--data-dir=/tmp/x", "--headless", "--script", "a.scenario"},
         Mode::Script,
         true,
         "/tmp/x"},
        {{"--bench"}, Mode::Bench, false, std::nullopt},
        {{"analytics", "--data-dir", "d"}, Mode::Analytics, false, "d"},
        {{"--headless", "--help"}, Mode::Help, true, std::nullopt},
        {{"--headless", "--script=a.scenario", "--log-level", "debug"},
         Mode::Script,
         true,
         std::nullopt},
        {{"--script", "a.scenario", "--gles"}, Mode::Script, false, std::nullopt},
        {{"--screenshot", "shot.png", "--level", "7"}, Mode::Screenshot, false, std::nullopt},
    };
    for (const auto& c : cases) {
        Options o = parse_options(c.args);
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.headless, c.headless);
        EXPECT_EQ(o.data_dir, c.data_dir);
    }
}

// The same Options object is assigned a second time from a shorter line, so the seed and trace of
// the first line must not show in the second.
TEST(Options, TheMonkeyTakesItsPressesSeedAndTrace) {
    Options o = parse_options({"--headless", "--monkey", "2500", "--seed", "7", "--trace"});
    EXPECT_EQ(o.mode, Mode::Monkey);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.monkey_presses, 2500);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.trace);
    o = parse_options({"--headless", "--monkey", "10"});
    // A seed that was not given stays empty instead of becoming 0, because 0 is itself a seed the
    // option accepts.
    EXPECT_EQ(o.seed, std::nullopt);
    EXPECT_FALSE(o.trace);
}

TEST(Options, WindowAndStartValues) {
    Options o = parse_options({"--screenshot", "s.png", "--frames=5", "--scene", "MainMenu",
                               "--gles", "--no-vsync", "--fullscreen"});
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_TRUE(o.gles && o.fullscreen && !o.vsync);
    // 0.75 has an exact binary form, so comparing the floats with == holds here; a scale such as
    // 0.7 would depend on how the text is rounded.
    EXPECT_EQ(parse_options({"--render-scale", "0.75"}).render_scale, 0.75f);
    Options d = parse_options({"--level", "12"});
    EXPECT_EQ(d.mode, Mode::Play);
    EXPECT_EQ(d.level, 12);
    EXPECT_TRUE(d.vsync && !d.gles);
    // The default count stands even without a screenshot, although giving --frames on such a line
    // is refused.
    EXPECT_EQ(d.frames, 60);
    // 0 lies outside the 0.25 to 1 that the option accepts, so it can mean "not given" without
    // being mistaken for a user's choice.
    EXPECT_EQ(d.render_scale, 0);  // the window decides
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    // Numbers are tried on both sides of their limits: levels 0 and 51 fall just outside 1 to 50,
    // and 99999999999, too big for 32 bits, must get the same message as 51 rather than wrap
    // round. A number with letters after it, such as 7x, is refused whole and not read as 7.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--full-screen"}, "unknown option '--full-screen'"},
        {{"--headless", "--gles"},
         "--fullscreen, --gles, --no-vsync, --render-scale and --screenshot need the "
         "window: drop --headless"},
        {{"--frames", "3"}, "--frames goes with --screenshot"},
        {{"--screenshot", "a.png", "--frames", "0"},
         "--frames takes a whole number above 0, not '0'"},
        {{"--level", "7x"}, "--level takes a level from 1 to 50, not '7x'"},
        {{"--level", "0"}, "--level takes a level from 1 to 50, not '0'"},
        {{"--level", "51"}, "--level takes a level from 1 to 50, not '51'"},
        {{"--level", "99999999999"}, "--level takes a level from 1 to 50, not '99999999999'"},
        {{"--render-scale", "0.1"}, "--render-scale takes a number from 0.25 to 1, not '0.1'"},
        {{"--script", "s", "--level", "3"},
         "--scene and --level do not go with --script (the script says where it goes)"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--bench", "--script", "x"}, "--bench and --script do not go together"},
        {{"--headless", "analytics"}, "unknown option 'analytics'"},
        {{"analytics", "--script", "x"}, "analytics takes only --data-dir"},
        {{"--monkey", "0"}, "--monkey takes a whole number above 0, not '0'"},
        {{"--monkey", "12x"}, "--monkey takes a whole number above 0, not '12x'"},
        {{"--monkey", "5", "--seed", "-1"}, "--seed takes a whole number from 0, not '-1'"},
        {{"--seed", "3"}, "--seed goes with --monkey"},
        {{"--headless", "--trace"}, "--trace goes with --monkey"},
        {{"--monkey", "5", "--data-dir", "d"},
         "--monkey plays in a fresh directory: drop --data-dir"},
        {{"--monkey", "5", "--script", "x"},
         "--monkey goes with neither --script, --screenshot nor --bench"},
        {{"--headless", "--monkey", "5", "--level", "3"},
         "--monkey starts at the boot, as a player does: drop --scene and --level"},
        // A forgotten value is not taken from the next option.
        {{"--data-dir", "--headless"}, "--data-dir needs a value, found the option '--headless'"},
        {{"--script", "--data-dir", "d"}, "--script needs a value, found the option '--data-dir'"},
        {{"--data-dir=--headless"}, "--data-dir needs a value, found the option '--headless'"},
        // A repeated option is a mistake, not "the last one wins".
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--data-dir", "a", "--data-dir=b"}, "--data-dir is given more than once"},
        {{"--script", "a", "--script", "b"}, "--script is given more than once"},
        {{"--log-level", "loud"}, "--log-level takes debug, info, warning or error, not 'loud'"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const auto& [args, message] : cases) {
        // A line that is wrongly accepted is recorded with ADD_FAILURE and the loop goes on, so
        // one run shows every such row. An exception of another type is not caught here and ends
        // the test as a failure.
        try {
            parse_options(args);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(Options, LogLevelIsTheLowestLevelWritten) {
    // Without the option the level is empty, which lets the caller tell "not given" from a level
    // the user chose.
    EXPECT_EQ(parse_options({"--headless"}).log_level, std::nullopt);
    EXPECT_EQ(parse_options({"--log-level", "debug"}).log_level, LogLevel::Debug);
    EXPECT_EQ(parse_options({"--log-level=error"}).log_level, LogLevel::Error);
}

}  // namespace
}  // namespace vm::app
