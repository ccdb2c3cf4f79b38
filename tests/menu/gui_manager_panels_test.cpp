/*
 * Walks the menu from garage to mode, weather, level and loading panels and checks which picks
 * survive, what is stored and when ads are asked for. Going back clears a pick on screen, but a
 * level number already stored stays. Ad requests run on delays, so tests with ads first wait for
 * those of earlier panels and then clear the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "progress/pref_keys.h"

namespace vm {
namespace {

using ::testing::ElementsAre;

struct PanelsTest : test::MenuTest {
    // The shortest way to the mode panel. With ads on, play and selectTrain leave interstitial
    // requests pending, which the caller has to wait out before it looks at the log.
    void to_mode_panel(bool with_ads = false) {
        open_menu(with_ads);
        wait(0.4);
        gui->play();
        gui->SelectFirst();
        gui->selectTrain();
    }
    // Nothing picked means that Continue is hidden and the glow is on; a pick swaps the two.
    void expect_mode_unpicked() {
        EXPECT_FALSE(gui->ModeSelectBtn->active_self());
        EXPECT_TRUE(gui->modesglow->active_self());
    }
    void expect_weather_unpicked() {
        EXPECT_FALSE(gui->ModeWeatherSelectBtn->active_self());
        EXPECT_TRUE(gui->modesWeatherGlow->active_self());
    }
};

TEST_F(PanelsTest, AModePickShowsContinueAndNeverSurvivesAReturn) {
    to_mode_panel();
    expect_mode_unpicked();
    gui->SelectMode();
    EXPECT_TRUE(gui->ModeSelectBtn->active_self());
    EXPECT_FALSE(gui->modesglow->active_self());

    // Back to the garage and forward again.
    gui->closeModePanel();
    expect_mode_unpicked();
    EXPECT_TRUE(gui->TrainPanel->active_self());
    // The pick is checked after closing and again after reopening, since either step could bring
    // it back.
    gui->selectTrain();
    expect_mode_unpicked();

    // Forward to the weather panel and back.
    gui->SelectMode();
    gui->openModeWeatherPanel();
    EXPECT_FALSE(gui->ModePanel->active_self());
    EXPECT_TRUE(gui->ModeWeatherPanel->active_self());
    expect_weather_unpicked();
    gui->closeModeWeatherPanel();
    EXPECT_TRUE(gui->ModePanel->active_self());
    expect_mode_unpicked();
}

TEST_F(PanelsTest, AWeatherPickNeverSurvivesAReturnFromTheLevelPanel) {
    to_mode_panel();
    gui->SelectMode();
    gui->openModeWeatherPanel();
    gui->Selectweather();
    EXPECT_TRUE(gui->ModeWeatherSelectBtn->active_self());
    EXPECT_FALSE(gui->modesWeatherGlow->active_self());
    gui->openLevelPanel();
    EXPECT_TRUE(gui->LevelPanel->active_self());
    EXPECT_FALSE(gui->ModeWeatherPanel->active_self());
    gui->selectLevel(1);
    gui->closeLevelPanel();
    EXPECT_TRUE(gui->ModeWeatherPanel->active_self());
    expect_weather_unpicked();
    EXPECT_FALSE(gui->levelselectedBtn->active_self());
    EXPECT_EQ(store.get_int(pref_key::kLevelNumber), 1) << "the stored level is not cleared";
    gui->Selectweather();
    gui->openLevelPanel();
    EXPECT_FALSE(gui->levelselectedBtn->active_self()) << "the level must be picked again";
}

TEST_F(PanelsTest, ContinuingAsksForInterstitialsAfterTheirDelays) {
    to_mode_panel(true);
    wait(0.3);
    // An interstitial is shown only if it is loaded, so the test makes it ready again after the
    // earlier requests.
    network.interstitial(0).set_loaded(true);
    network.clear_calls();
    gui->SelectMode();
    gui->openModeWeatherPanel();
    wait(0.05);
    EXPECT_TRUE(ad_calls().empty());
    wait(0.1);
    EXPECT_THAT(ad_calls(), ElementsAre("interstitial#0 is_loaded", "interstitial#0 show"));
    network.clear_calls();
    gui->Selectweather();
    gui->openLevelPanel();
    // The level panel asks later than the weather panel, between 0.25 and 0.35 s instead of around
    // 0.1 s. The interstitial was shown above and is not loaded again, so the query has no show
    // after it.
    wait(0.25);
    EXPECT_TRUE(ad_calls().empty());
    wait(0.1);
    EXPECT_THAT(ad_calls(), ElementsAre("interstitial#0 is_loaded"));
}

TEST_F(PanelsTest, LevelsOpenUpToOneAfterTheHighestPlayed) {
    struct Case {
        int played;
        int open;  // levels 1..open are active
    };
    // The open count is played + 1, kept within 1 and 50: 3 opens 4, 60 stays at 50 and -2 still
    // opens level 1.
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{49, 50}, Case{60, 50}, Case{-2, 1}}) {
        SCOPED_TRACE(c.played);
        store.set_int(pref_key::kLevelPlayed, c.played);
        // The first round opens the menu and later ones load it again, so that it starts with the
        // new stored count. The old manager ends with its scene, hence the fresh lookup below.
        if (gui)
            ASSERT_TRUE(world.load_immediately("MainMenu"));
        else
            open_menu(false);
        gui = world.find_behaviour<GuiManager>();
        wait(0.35);
        for (int k = 1; k <= 50; ++k)
            EXPECT_EQ(gui->levels[k - 1]->active_self(), k <= c.open) << "level " << k;
        // Level 1 has no lock, so locks start at level 2: level 5 is levels[4] but locks[3].
        for (int k = 2; k <= 50; ++k)
            EXPECT_EQ(gui->locks[k - 2]->active_self(), k > c.open) << "lock of level " << k;
        EXPECT_EQ(GuiManager::totalLevel, 50);
    }
}

TEST_F(PanelsTest, PickingSevenThenThreeStoresThree) {
    to_mode_panel();
    gui->selectLevel(7);
    EXPECT_EQ(store.get_int(pref_key::kLevelNumber), 7);
    EXPECT_TRUE(gui->levelselectedBtn->active_self());
    // A later pick overwrites the stored number, with no need to undo the first.
    gui->selectLevel(3);
    EXPECT_EQ(store.get_int(pref_key::kLevelNumber), 3);
}

TEST_F(PanelsTest, StartShowsTheLoadingPanelThenAsksForBannersAndAnInterstitial) {
    to_mode_panel(true);
    wait(0.3);
    network.interstitial(0).set_loaded(true);
    network.clear_calls();
    gui->selectLevel(2);
    gui->loadSelectedLevel();
    EXPECT_FALSE(gui->LevelPanel->active_self());
    EXPECT_TRUE(gui->loadPanel->active_self());
    // There is no wait before this check: unlike the panels before it, loading makes its ad calls
    // at once, with banner 2 ahead of banner 1.
    EXPECT_THAT(ad_calls(), ElementsAre("banner#2 show", "banner#1 show",
                                        "interstitial#0 is_loaded", "interstitial#0 show"));
}

}  // namespace
}  // namespace vm
