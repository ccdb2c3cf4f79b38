// A run started past the splash (--level, --scene) plays as one that came
// through it: the driving scene's buttons leave it, the menu's banners show.

#include "app/start_scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "app/game_scenario_host.h"
#include "app/scenario/scenario_runner.h"
#include "support/temp_dir.h"

namespace vm::app {
namespace {

// Plays `script` against `host` and returns the runner's code, which the tests expect to be 0. The
// runner's text is appended to `out`, so a failed check can print it.
int run(GameScenarioHost& host, const std::string& script, std::string& out) {
    std::ostringstream text;
    const int rc = ScenarioRunner(host, text).run(parse_script(script));
    out += text.str();
    return rc;
}

TEST(StartScene, ALevelStartedFromTheCommandLineIsLeftByEveryButton) {
    // Every script begins in level 5, so the label tells the buttons apart: restart must bring
    // back "5", next must reach "6", and home must end in MainMenu.
    const struct {
        const char* how;
        const char* script;
    } cases[] = {
        {"restart from the pause panel",
         "press GameManager.OnPauseClick\n"
         "press GameManager.OnRestartClick\n"
         "wait 3.2\n"
         "expect hidden GameManager.loadingPanel\n"
         "expect text GameManager.Lvl_num \"5\"\n"},
        {"next from the complete panel",
         "press GameManager.StartEngine\n"
         "contact finishline\n"
         "wait 3.5\n"
         "expect interstitial shown\n"
         "ads close\n"
         "press GameManager.OnNextClick\n"
         "wait 3.2\n"
         "expect hidden GameManager.loadingPanel\n"
         "expect text GameManager.Lvl_num \"6\"\n"},
        {"home from the fail panel",
         "call GameManager.CallFail\n"
         "press GameManager.OnHomeClick\n"
         "frames 2\n"
         "expect scene MainMenu\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A fresh directory and app for each case keep one script's progress out of the next.
        // `dir` is declared first so that it outlives the app using it.
        test::TempDir dir;
        GameApp app({dir.path(), true});
        std::string error;
        // A failed start returns from the whole test, so the remaining cases do not run either.
        ASSERT_TRUE(start_scene(app, std::nullopt, 5, error)) << error;
        GameScenarioHost host(app);
        std::string out;
        // The left operand must be a std::string, as two C strings cannot be joined with +.
        EXPECT_EQ(run(host, std::string("wait 0.3\n") + c.script, out), 0) << out;
    }
}

TEST(StartScene, TheMenuStartedFromTheCommandLineShowsItsBanners) {
    test::TempDir dir;
    GameApp app({dir.path(), true});
    std::string error;
    // The reverse of the level test: a scene is named and the level is left empty.
    ASSERT_TRUE(start_scene(app, std::string("MainMenu"), std::nullopt, error)) << error;
    GameScenarioHost host(app);
    std::string out;
    // The banners load while the gift is on offer; closing it shows them.
    EXPECT_EQ(run(host,
                  "wait 1\n"
                  "press GuiManager.CloseRewardPanel\n"
                  "frames 2\n"
                  "expect banner smallTL shown\n"
                  "expect banner smallTR shown\n",
                  out),
              0)
        << out;
}

TEST(StartScene, ASceneThatDoesNotExistIsAnError) {
    test::TempDir dir;
    GameApp app({dir.path(), true});
    std::string error;
    EXPECT_FALSE(start_scene(app, std::string("Depot"), std::nullopt, error));
    // Only this part of the message is matched, so text around it may change.
    EXPECT_NE(error.find("no scene named 'Depot'"), std::string::npos) << error;
}

}  // namespace
}  // namespace vm::app
