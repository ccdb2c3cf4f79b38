/*
 * Plays short seeded runs through run_monkey and checks that a run can be repeated, that a fault
 * ends it at the step where it arose, and that the list of expected errors matches the driving
 * scene. MonkeyRunFixture holds the data directory, options and figures of one run; its on_step
 * hook records each step and lets a test tamper with the game while it plays. The last test does
 * without the fixture and steps a GameApp by hand.
 */
#include "app/monkey/monkey.h"

#include <gtest/gtest.h>

#include <set>

#include "app/game_app.h"
#include "app/monkey/expected_errors.h"
#include "driving/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

constexpr long long kPresses = 120;

// The hook captures this, so a fixture has to stay where it was built: the hook of a copy would
// still write to the steps of the first.
struct MonkeyRunFixture {
    test::TempDir dir;
    MonkeyOptions options;
    MonkeyFigures figures;
    std::vector<std::string> steps;

    explicit MonkeyRunFixture(
        std::uint64_t seed,
        std::function<void(long long, const std::filesystem::path&)> at_step = {}) {
        options.presses = kPresses;
        options.seed = seed;
        options.data_dir = dir.path();
        options.on_step = [this, at_step](long long n, const std::string& line) {
            // Recorded before at_step is called, so a step that a test tampers with is already in
            // the list: at n == 40 its line is steps[39].
            steps.push_back(line);
            if (at_step) at_step(n, dir.path());
        };
    }
    std::optional<MonkeyFault> play() { return run_monkey(options, figures); }
    // Plays and expects the run to get through.
    void play_through() {
        // ASSERT_FALSE leaves this function only, so the calling test goes on after a failed run.
        auto fault = play();
        ASSERT_FALSE(fault) << describe_fault(*fault, options);
    }
};

TEST(Monkey, TheSameSeedPlaysTheSameSteps) {
    MonkeyRunFixture a(7), b(7), c(8);
    a.play_through();
    b.play_through();
    c.play_through();
    EXPECT_EQ(a.steps, b.steps);
    // Seed 8 shows that the steps follow from the seed; without it a fixed sequence would pass
    // too.
    EXPECT_NE(a.steps, c.steps);
    EXPECT_EQ(a.figures.presses, kPresses);
    EXPECT_GE(a.figures.scenes["MainMenu"], 1);
}

TEST(Monkey, AnUnexpectedErrorStopsTheRunWithWhatPlaysItAgain) {
    MonkeyRunFixture run(7, [](long long n, const std::filesystem::path&) {
        if (n == 40) Log::error("Test", "an injected fault");
    });
    auto fault = run.play();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->step, 40);
    EXPECT_EQ(fault->what, "an error in the log: [Test] an injected fault");
    // The fault keeps the last 20 steps, here 21 to 40. Steps count from 1 and the vector from 0,
    // so step 40 is steps[39].
    ASSERT_EQ(fault->last_steps.size(), 20u);
    EXPECT_EQ(fault->last_steps.back(), "step 40: " + run.steps[39]);
    std::string report = describe_fault(*fault, run.options);
    EXPECT_NE(report.find("velomarch --headless --monkey 120 --seed 7"), std::string::npos)
        << report;
    EXPECT_NE(report.find(run.steps[39]), std::string::npos) << report;
}

TEST(Monkey, AStoredValueTheGameCannotWriteStopsTheRun) {
    MonkeyRunFixture run(7, [](long long n, const std::filesystem::path& dir) {
        // A second store on the run's own directory writes the value without the game's doing.
        if (n == 40) SqlitePrefStore(dir).set_int("CurrentPlayer", 7);
    });
    auto fault = run.play();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->step, 40);
    EXPECT_EQ(fault->what, "the store: \"CurrentPlayer\" holds 7, outside 0 to 3");
}

// The list of errors the game logs on purpose holds what the game really
// writes: the brake's two missing follow-ups, in the driving scene.
TEST(Monkey, TheExpectedErrorsAreTheOnesTheBrakeLogs) {
    test::TempDir dir;
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink scope(log);
    {
        GameApp app({dir.path(), true});
        app.prefs().set_int("levelNumber", 5);
        ASSERT_TRUE(app.world().load_immediately("GamePlay"));
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
                app.frame(1.0 / 60.0);
        };
        frames(10);
        auto* game = app.world().find_behaviour<GameManager>();
        ASSERT_NE(game, nullptr);
        app.world().dispatch(*game, "reverseAudioDown", [&] { game->reverseAudioDown(); });
        // 130 frames are about 2.17 seconds of game time, so an error logged some time after the
        // call is still caught.
        frames(130);
        app.world().dispatch(*game, "reverseSoundOff", [&] { game->reverseSoundOff(); });
        frames(130);
    }
    // A repeated error counts once in the set, so equal sizes mean that no entry of the list went
    // unseen.
    std::set<std::string_view> seen;
    for (const auto& r : log->records()) {
        if (r.level != LogLevel::Error) continue;
        const ExpectedError* e = expected_error(r);
        ASSERT_NE(e, nullptr) << r.tag << ": " << r.text;
        seen.insert(e->text);
    }
    EXPECT_EQ(seen.size(), expected_errors().size());
}

}  // namespace
}  // namespace vm::app
