/*
 * Opens the real menu scene in a test world and checks what it leaves in the preference store, the
 * panels, the master volume and the recorded ad calls. Values the menu needs at start are stored
 * before open_menu, which loads the scene and fills gui. Button handlers are then called directly
 * or looked up by name, and delayed work is let through with wait or run. A second load of
 * MainMenu plays the part of a later visit: it builds a new GuiManager over the same store, so gui
 * must be fetched again before it is used.
 */
#include "menu/gui_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/master_volume.h"
#include "menu/menu_fixture.h"
#include "progress/pref_keys.h"
#include "vm_deployment.h"

namespace vm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct GuiManagerTest : test::MenuTest {
    // The volume is reached through static functions and outlives the fixture, so a test that ends
    // muted would otherwise hand its silence to the next one.
    void TearDown() override { MasterVolume::set(1); }
};

TEST_F(GuiManagerTest, FirstRunShowsNoCoinsWritesSoundAndOwnsTheFirstBusLater) {
    open_menu(false);
    EXPECT_EQ(text_of(gui->coin_collect), "0");
    EXPECT_EQ(store.get_int(pref_key::kSound), 1);
    EXPECT_FALSE(store.has_key(pref_key::bus_owned(0)));
    // The write is delayed, and the two waits bracket it: 15 frames (0.25 s) are too early, and 6
    // more (0.35 s in all) are enough.
    wait(0.25);
    EXPECT_FALSE(store.has_key(pref_key::bus_owned(0)));
    wait(0.1);
    EXPECT_EQ(store.get_int(pref_key::bus_owned(0)), 1);
    EXPECT_TRUE(gui->levels[0]->active_self());
    // The first bus is the one level shown on a first run. The index is streamed so that a failure
    // names the wrong entry.
    for (int i = 1; i < 50; ++i)
        EXPECT_FALSE(gui->levels[i]->active_self()) << i;
}

TEST_F(GuiManagerTest, StartShowsTheStoredBalanceAndAppliesTheStoredSoundFlag) {
    store.set_int(pref_key::kCoins, 4150);
    store.set_int(pref_key::kSound, 0);
    // Start from full volume, so the 0 read below can only come from the menu applying the stored
    // flag.
    MasterVolume::set(1);
    open_menu(false);
    EXPECT_EQ(text_of(gui->coin_collect), "4150");
    EXPECT_EQ(store.get_int(pref_key::kSound), 0);
    EXPECT_EQ(MasterVolume::get(), 0);
    EXPECT_TRUE(gui->sound->active_self());
    EXPECT_FALSE(gui->mute->active_self());
}

TEST_F(GuiManagerTest, SoundSwitchedOffStaysOffOnTheNextVisitWithMatchingButtons) {
    open_menu(false);
    // This confirms that a first visit is audible. The master volume survives the reload below, so
    // the new scene's buttons are what show that the stored flag was read again.
    EXPECT_EQ(MasterVolume::get(), 1);
    gui->soundOff();
    ASSERT_TRUE(world.load_immediately("MainMenu"));
    gui = world.find_behaviour<GuiManager>();
    EXPECT_EQ(MasterVolume::get(), 0);
    EXPECT_TRUE(gui->sound->active_self()) << "the button that turns sound back on";
    EXPECT_FALSE(gui->mute->active_self());
}

TEST_F(GuiManagerTest, FirstBusIsOwnedAgainAfterEveryVisit) {
    open_menu(false);
    wait(0.4);
    // Remove the first visit's write, which is done by 0.35 s. Without this, the final check would
    // pass even if the second visit wrote nothing.
    store.delete_key(pref_key::bus_owned(0));
    ASSERT_TRUE(world.load_immediately("MainMenu"));
    wait(0.4);
    EXPECT_EQ(store.get_int(pref_key::bus_owned(0)), 1);
}

TEST_F(GuiManagerTest, SoundSwitchSetsTheButtonsAndTheMasterVolume) {
    open_menu(false);
    // Off comes first because the menu opens with sound on. Both calls are then real changes, and
    // each must move the stored flag, both buttons and the volume together.
    gui->soundOff();
    EXPECT_EQ(store.get_int(pref_key::kSound), 0);
    EXPECT_TRUE(gui->sound->active_self());
    EXPECT_FALSE(gui->mute->active_self());
    EXPECT_EQ(MasterVolume::get(), 0);
    gui->soundOn();
    EXPECT_EQ(store.get_int(pref_key::kSound), 1);
    EXPECT_FALSE(gui->sound->active_self());
    EXPECT_TRUE(gui->mute->active_self());
    EXPECT_EQ(MasterVolume::get(), 1);
}

TEST_F(GuiManagerTest, ApplyingAnUnknownSoundValueChangesNothing) {
    open_menu(false);
    // Mute first, so that the state to be kept differs from the one a fresh menu has. If 7 were
    // treated as on, the buttons and the volume would both flip.
    gui->soundOff();
    store.set_int(pref_key::kSound, 7);
    // The key was changed without going through soundOn or soundOff, so setSound is what has to
    // read it.
    gui->class_info().find_operation("setSound")->call(*gui, 0);
    EXPECT_TRUE(gui->sound->active_self());
    EXPECT_FALSE(gui->mute->active_self());
    EXPECT_EQ(MasterVolume::get(), 0);
}

TEST_F(GuiManagerTest, WakeHidesTheLargeBannersThenShowsTheSmallTopOnes) {
    open_menu(true);
    EXPECT_EQ(GuiManager::instance.get(), gui);
    // The order counts here. open_menu cleared the boot scene's calls, so these four come from the
    // menu alone: kBannerLargeBR and kBannerLargeBL are hidden before kBannerSmallTL and
    // kBannerSmallTR appear.
    EXPECT_THAT(ad_calls(),
                ElementsAre("banner#2 hide", "banner#1 hide", "banner#0 show", "banner#4 show"));
}

TEST_F(GuiManagerTest, SettingsPanelReplacesTheMainMenuWithTheLargeRightBanner) {
    open_menu(true);
    // Drop the four calls of the wake, or they would stand ahead of the two expected below.
    network.clear_calls();
    gui->openSetting();
    EXPECT_TRUE(gui->settingPanel->active_self());
    EXPECT_FALSE(gui->MainMenu->active_self());
    gui->closeSetting();
    EXPECT_FALSE(gui->settingPanel->active_self());
    EXPECT_TRUE(gui->MainMenu->active_self());
    EXPECT_THAT(ad_calls(), ElementsAre("banner#2 show", "banner#2 hide"));
}

TEST_F(GuiManagerTest, QuitAsksForTheLargeRightBannerAndAnInterstitial) {
    open_menu(true);
    network.clear_calls();
    gui->quit();
    EXPECT_TRUE(gui->quitPanel->active_self());
    EXPECT_FALSE(gui->MainMenu->active_self());
    // The interstitial is asked whether it is loaded before it is shown. open_menu marked it
    // loaded, which is why the show follows.
    EXPECT_THAT(ad_calls(),
                ElementsAre("banner#2 show", "interstitial#0 is_loaded", "interstitial#0 show"));
    network.clear_calls();
    gui->closeQuit();
    EXPECT_FALSE(gui->quitPanel->active_self());
    EXPECT_TRUE(gui->MainMenu->active_self());
    EXPECT_THAT(ad_calls(), ElementsAre("banner#2 hide"));
    // Opening and closing the panel must not quit. That takes quitGame.
    EXPECT_FALSE(platform.quit_requested());
    gui->quitGame();
    EXPECT_TRUE(platform.quit_requested());
}

TEST_F(GuiManagerTest, WithoutAnAdManagerThePanelsStillSwitch) {
    // The ad network is still registered as a service, but no boot scene has created an
    // Ads_Manager. The handlers must switch panels without one and leave the recorder empty.
    open_menu(false);
    gui->quit();
    EXPECT_TRUE(gui->quitPanel->active_self());
    EXPECT_FALSE(gui->MainMenu->active_self());
    gui->closeQuit();
    gui->openSetting();
    EXPECT_TRUE(gui->settingPanel->active_self());
    EXPECT_FALSE(gui->MainMenu->active_self());
    gui->closeSetting();
    EXPECT_TRUE(gui->MainMenu->active_self());
    EXPECT_THAT(ad_calls(), IsEmpty());
}

TEST_F(GuiManagerTest, OutsidePagesOpenOnlyWithSomeNetwork) {
    // Handlers by name, as the buttons reach them (GCC 12's ASan and UBSan
    // together misreport calls through member-function pointers).
    struct Case {
        const char* press;
        const char* page;
    };
    const Case cases[] = {
        {"rateUs", deployment::kStorePage},
        {"privacy", deployment::kPrivacyPage},
        {"moreGames", deployment::kDeveloperPage},
    };
    open_menu(false);
    for (const Case& c : cases) {
        // Set again in each round, because the previous case ended with the local network
        // reachable.
        platform.set_reachability(NetworkReachability::NotReachable);
        // The list of opened pages grows over the cases, so an offline press is judged by an
        // unchanged length and not by an empty list.
        const std::size_t before = platform.opened().size();
        gui->class_info().find_operation(c.press)->call(*gui, 0);
        EXPECT_EQ(platform.opened().size(), before) << c.page;
        for (auto via :
             {NetworkReachability::ViaCarrierData, NetworkReachability::ViaLocalAreaNetwork}) {
            platform.set_reachability(via);
            gui->class_info().find_operation(c.press)->call(*gui, 0);
            // Calling back() on an empty list is undefined, so the test stops here if nothing was
            // opened.
            ASSERT_FALSE(platform.opened().empty());
            EXPECT_EQ(platform.opened().back(), c.page);
        }
    }
}

TEST_F(GuiManagerTest, RewardGrantsOnceAddsCoinsAndClosesThePanel) {
    store.set_int(pref_key::kCoins, 20);
    open_menu(true);
    network.clear_calls();
    gui->GetCoins();
    // The grant comes after the handler, so its banner requests come first.
    EXPECT_THAT(ad_calls(),
                ElementsAre("banner#0 hide", "banner#4 hide", "banner#0 show", "banner#4 show"));
    // The handler itself leaves the balance alone. The grant needs the next frame: 20 + 150 = 170.
    EXPECT_EQ(store.get_int(pref_key::kCoins), 20);
    run(1);
    EXPECT_EQ(store.get_int(pref_key::kCoins), 170);
    EXPECT_EQ(text_of(gui->coin_collect), "170");
    EXPECT_TRUE(gui->CoinsSound->active_self());
    EXPECT_FALSE(gui->RewardPanel->active_self());
    for (const ObjRef* shown : {&gui->MainPanel, &gui->MainMenu, &gui->GarageCam})
        EXPECT_TRUE((*shown)->active_self());
    EXPECT_EQ(store.get_int(pref_key::kReward), 1);
    // Four calls came from the handler and four more from the frame that made the grant.
    EXPECT_EQ(ad_calls().size(), 8u);

    // The next visit closes the panel at once and grants nothing.
    ASSERT_TRUE(world.load_immediately("MainMenu"));
    gui = world.find_behaviour<GuiManager>();
    // The stored kReward flag is what tells this visit that the reward is taken, so the balance
    // stays at 170 and does not become 320.
    EXPECT_FALSE(gui->RewardPanel->active_self());
    EXPECT_TRUE(gui->MainPanel->active_self());
    EXPECT_EQ(text_of(gui->coin_collect), "170");
}

TEST_F(GuiManagerTest, RewardWithoutAnAdManagerStillCompletes) {
    open_menu(false);
    gui->GetCoins();
    run(1);
    // With no stored balance the count begins at 0, so the reward alone makes 150.
    EXPECT_EQ(store.get_int(pref_key::kCoins), 150);
    EXPECT_EQ(text_of(gui->coin_collect), "150");
    EXPECT_FALSE(gui->RewardPanel->active_self());
    EXPECT_TRUE(gui->MainPanel->active_self());
    EXPECT_EQ(store.get_int(pref_key::kReward), 1);
}

TEST_F(GuiManagerTest, TheRewardStopsAtTheTopOfTheStoredRangeInsteadOfTurningNegative) {
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // Only 100 of the 150 coins fit: 2147483547 + 150 would pass the top by 50 and, wrapped to 32
    // bits, turn negative. The sum is held at 2147483647 and the reward still counts as claimed.
    store.set_int(pref_key::kCoins, top - 100);
    open_menu(false);
    gui->GetCoins();
    run(1);
    EXPECT_EQ(store.get_int(pref_key::kCoins), top);
    EXPECT_EQ(text_of(gui->coin_collect), std::to_string(top));
    EXPECT_EQ(store.get_int(pref_key::kReward), 1);
}

TEST_F(GuiManagerTest, RewardWithoutTheCoinSoundStopsBeforeTheCoins) {
    open_menu(false);
    // The grant uses the coin sound before it touches the balance. With the reference cleared it
    // ends there, so the coins, the claimed flag and the open panel all stay as they were.
    gui->CoinsSound.reset();
    gui->GetCoins();
    run(1);
    EXPECT_EQ(store.get_int(pref_key::kCoins), 0);
    EXPECT_FALSE(store.has_key(pref_key::kReward));
    EXPECT_TRUE(gui->RewardPanel->active_self());
}

TEST_F(GuiManagerTest, ClosingTheRewardPanelWithoutClaimingOffersItAgain) {
    open_menu(false);
    gui->CloseRewardPanel();
    EXPECT_FALSE(gui->RewardPanel->active_self());
    EXPECT_TRUE(gui->MainPanel->active_self());
    // Closing writes no claimed flag, and that missing key is why the next visit shows the panel
    // again.
    EXPECT_FALSE(store.has_key(pref_key::kReward));
    EXPECT_EQ(store.get_int(pref_key::kCoins), 0);
    ASSERT_TRUE(world.load_immediately("MainMenu"));
    gui = world.find_behaviour<GuiManager>();
    EXPECT_TRUE(gui->RewardPanel->active_self());
}

}  // namespace
}  // namespace vm
