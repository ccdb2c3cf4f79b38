/*
 * Holds the menu controller's class table, its start-up and the handlers for settings, sound,
 * quitting and outside pages. Start-up comes in three stages: wake publishes the controller and
 * queues startSubMethod, start fills in the coin balance and applies the sound flag, and the
 * delayed startSubMethod grants the first bus and unlocks levels. Lasting state such as coins,
 * sound and owned buses goes through the preference store, and panels are switched by showing one
 * object and hiding another. Ad calls mostly come after the panel switch, so a failing ad leaves
 * the menu usable.
 */
#include "menu/gui_manager.h"

#include <string>

#include "engine/audio/master_volume.h"
#include "engine/core/catch_all.h"
#include "engine/platform/platform.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "progress/pref_keys.h"
#include "services/ads_manager.h"
#include "vm_deployment.h"

namespace vm {

namespace {
// startSubMethod runs this long after the scene wakes (seconds).
constexpr float kStartSubMethodDelay = 0.3f;
}  // namespace

// Ties the names used as strings to the members behind them. The delayed calls go by such names,
// "startSubMethod" in wake and "closePurchaseWarning" in purchaseTrain, so renaming a method means
// changing its entry here and those strings together.
const ClassInfo& GuiManager::static_class_info() {
    using G = GuiManager;
    // A function-local static: the table is built on the first call only, and the reference
    // returned stays valid until the process ends.
    static const ClassInfo info = ClassInfo::define<G>("GuiManager")
                                      // Main menu, settings, sound, quit, outside pages.
                                      .op("openSetting", &G::openSetting)
                                      .op("closeSetting", &G::closeSetting)
                                      .op("soundOn", &G::soundOn)
                                      .op("soundOff", &G::soundOff)
                                      .op("quit", &G::quit)
                                      .op("closeQuit", &G::closeQuit)
                                      .op("quitGame", &G::quitGame)
                                      .op("rateUs", &G::rateUs)
                                      .op("privacy", &G::privacy)
                                      .op("moreGames", &G::moreGames)
                                      .op("startSubMethod", &G::startSubMethod)
                                      .op("setSound", &G::setSound)
                                      // Garage.
                                      .op("play", &G::play)
                                      .op("nextTrain", &G::nextTrain)
                                      .op("previousTrain", &G::previousTrain)
                                      .op("SelectFirst", &G::SelectFirst)
                                      .op("purchaseTrain", &G::purchaseTrain)
                                      .op("selectTrain", &G::selectTrain)
                                      .op("closeTrainPanel", &G::closeTrainPanel)
                                      .op("openTrainPanel", &G::openTrainPanel)
                                      .op("currentTrainStatus", &G::currentTrainStatus)
                                      .op("showPrice", &G::showPrice)
                                      .op("closePurchaseWarning", &G::closePurchaseWarning)
                                      // Mode, weather and level panels.
                                      .op("openModespanel", &G::openModespanel)
                                      .op("SelectMode", &G::SelectMode)
                                      .op("openModeWeatherPanel", &G::openModeWeatherPanel)
                                      .op("closeModePanel", &G::closeModePanel)
                                      .op("Selectweather", &G::Selectweather)
                                      .op("openLevelPanel", &G::openLevelPanel)
                                      .op("closeModeWeatherPanel", &G::closeModeWeatherPanel)
                                      .op("selectLevel", &G::selectLevel)
                                      .op("loadSelectedLevel", &G::loadSelectedLevel)
                                      .op("closeLevelPanel", &G::closeLevelPanel)
                                      .op("unlockLevels", &G::unlockLevels)
                                      // Reward.
                                      .op("GetCoins", &G::GetCoins)
                                      .op("ShowReward", &G::ShowReward)
                                      .op("CloseRewardPanel", &G::CloseRewardPanel)
                                      // Fields, in declaration order.
                                      .field("modesglow", &G::modesglow)
                                      .field("modesWeatherGlow", &G::modesWeatherGlow)
                                      .field("levelselectedBtn", &G::levelselectedBtn)
                                      .field("loadPanel", &G::loadPanel)
                                      .field("ModeSelectBtn", &G::ModeSelectBtn)
                                      .field("ModeWeatherSelectBtn", &G::ModeWeatherSelectBtn)
                                      .field("TrainPanel", &G::TrainPanel)
                                      .field("LevelPanel", &G::LevelPanel)
                                      .field("MainPanel", &G::MainPanel)
                                      .field("GarageCam", &G::GarageCam)
                                      .field("quitPanel", &G::quitPanel)
                                      .field("settingPanel", &G::settingPanel)
                                      .field("MainMenu", &G::MainMenu)
                                      .field("ModePanel", &G::ModePanel)
                                      .field("ModeWeatherPanel", &G::ModeWeatherPanel)
                                      .field("selectBtn", &G::selectBtn)
                                      .field("unlockFirstTrain", &G::unlockFirstTrain)
                                      .field("purchaseBtn", &G::purchaseBtn)
                                      .field("purchaseWarning", &G::purchaseWarning)
                                      .field("RewardPanel", &G::RewardPanel)
                                      .field("currentTrain", &G::currentTrain)
                                      .static_field("totalLevel", &G::totalLevel)
                                      .field("coin_collect", &G::coin_collect)
                                      .field("Text1", &G::Text1)
                                      .field("levels", &G::levels)
                                      .field("locks", &G::locks)
                                      .field("Train", &G::Train)
                                      .field("BusSpecs", &G::BusSpecs)
                                      .field("sound", &G::sound)
                                      .field("mute", &G::mute)
                                      .field("CoinsSound", &G::CoinsSound)
                                      .field("sync", &G::sync)
                                      .build();
    return info;
}

// The holder must be wired and carry a Text widget. This has no catch-all of its own and leaves a
// failure to the calling handler's. The number is written in plain decimal, so 2000 shows as
// "2000" with no separator.
void GuiManager::set_text(const ObjRef& holder, std::int32_t value) {
    holder->get<Text>().text = std::to_string(value);
}

// --- Scene life ----------------------------------------------------------

void GuiManager::wake() {
    catch_all([&] {
        // Published first, so the controller can be found even if a later step here fails.
        instance.set(*this);
        // Level 1 has no lock mark, hence the extra one: 9 marks make 10 levels.
        totalLevel = locks.size() + 1;
        // Queued before the ad calls, so a failing banner cannot keep the first bus from being
        // granted.
        invoke("startSubMethod", kStartSubMethodDelay);
        if (Ads_Manager::Instance.exists()) {
            Ads_Manager& ads = *Ads_Manager::Instance;
            ads.HideLargeAdmobBannerBR();
            ads.HideLargeAdmobBannerBL();
            ads.ShowSmallAdmobBannerTL();
            ads.ShowSmallAdmobBannerTR();
        }
    });
}

void GuiManager::start() {
    catch_all([&] {
        currentTrain = 0;
        // Only a stored 1 closes the panel here; any other value leaves it as the scene has it.
        if (prefs().get_int(pref_key::kReward) == 1) CloseRewardPanel();
        set_text(coin_collect, prefs().get_int(pref_key::kCoins));
        // The key's presence is tested, not its value, because a stored 0 is the player's choice
        // of silence and must survive the next visit. Only a store with no sound key gets the
        // default of 1.
        if (!prefs().has_key(pref_key::kSound)) prefs().set_int(pref_key::kSound, 1);
        // The sound buttons as authored fit sound on; applying the stored flag
        // keeps them matching the master volume on every visit and run.
        setSound();
    });
}

void GuiManager::startSubMethod() {
    catch_all([&] {
        // Bus 0 is free and has to be marked as owned for currentTrainStatus to treat it so. The
        // same 1 is written on each visit to the menu, which changes nothing after the first. It
        // goes before unlockLevels so that it does not depend on that call.
        prefs().set_int(pref_key::bus_owned(0), 1);
        unlockLevels();
    });
}

// --- Sound switch --------------------------------------------------------

void GuiManager::soundOn() {
    catch_all([&] {
        // The flag is stored before it is applied, because setSound takes no argument and reads it
        // back from the store. soundOff relies on the same order.
        prefs().set_int(pref_key::kSound, 1);
        setSound();
    });
}

void GuiManager::soundOff() {
    catch_all([&] {
        prefs().set_int(pref_key::kSound, 0);
        setSound();
    });
}

// Brings the two sound objects and the master volume in line with the stored flag. start, soundOn
// and soundOff all come through here, so the three cannot drift apart by being set in different
// places.
void GuiManager::setSound() {
    catch_all([&] {
        const std::int32_t on = prefs().get_int(pref_key::kSound);
        // The object shown is the reverse of the state: at 0 `sound` is up and `mute` hidden, at 1
        // the other way round. A flag that is neither 0 nor 1 changes nothing. The volume is set
        // last, so it is reached only when both objects are wired.
        if (on == 0) {
            sound->set_active(true);
            mute->set_active(false);
            MasterVolume::set(0);
        } else if (on == 1) {
            sound->set_active(false);
            mute->set_active(true);
            MasterVolume::set(1);
        }
    });
}

// --- Settings and quit ---------------------------------------------------

void GuiManager::openSetting() {
    catch_all([&] {
        settingPanel->set_active(true);
        MainMenu->set_active(false);
        // The existence test lets settings open without an ad manager. The large banner shown here
        // is the one closeSetting hides, so the two handlers must keep naming the same corner.
        if (Ads_Manager::Instance.exists()) Ads_Manager::Instance->ShowLargeAdmobBannerBR();
    });
}

void GuiManager::closeSetting() {
    catch_all([&] {
        settingPanel->set_active(false);
        MainMenu->set_active(true);
        if (Ads_Manager::Instance.exists()) Ads_Manager::Instance->HideLargeAdmobBannerBR();
    });
}

// Puts up the quit panel in place of the main menu; the game itself ends only through quitGame.
// The panels are switched before the ad calls, so the player can still answer when no ad manager
// exists. Unlike the garage's handlers, this one asks for the interstitial at once and not through
// showAd.
void GuiManager::quit() {
    catch_all([&] {
        quitPanel->set_active(true);
        MainMenu->set_active(false);
        if (Ads_Manager::Instance.exists()) Ads_Manager::Instance->ShowLargeAdmobBannerBR();
        // Made whether or not the manager exists: without one it fails here.
        Ads_Manager::Instance->ShowInterstitial();
    });
}

void GuiManager::closeQuit() {
    catch_all([&] {
        quitPanel->set_active(false);
        MainMenu->set_active(true);
        // Takes down the large banner that quit put up; the interstitial needs no undoing here.
        if (Ads_Manager::Instance.exists()) Ads_Manager::Instance->HideLargeAdmobBannerBR();
    });
}

void GuiManager::quitGame() {
    catch_all([&] { platform().quit(); });
}

// --- Outside pages -------------------------------------------------------

void GuiManager::rateUs() {
    catch_all([&] {
        // Any kind of connection will do, as only NotReachable is ruled out. Offline, the button
        // does nothing and shows no message; privacy and moreGames follow the same rule.
        if (platform().reachability() != NetworkReachability::NotReachable)
            platform().open_url(deployment::kStorePage);
    });
}

void GuiManager::privacy() {
    catch_all([&] {
        if (platform().reachability() != NetworkReachability::NotReachable)
            platform().open_url(deployment::kPrivacyPage);
    });
}

void GuiManager::moreGames() {
    catch_all([&] {
        if (platform().reachability() != NetworkReachability::NotReachable)
            platform().open_url(deployment::kDeveloperPage);
    });
}

// --- Interstitial routine ------------------------------------------------

Routine GuiManager::showAd(float delay) {
    // The wait stands outside the catch-all because a co_await inside the lambda would make the
    // lambda the coroutine instead of this routine. `delay` is taken by value, so the routine
    // keeps its own copy after the handler that started it has returned.
    co_await wait_seconds(delay);
    // No test first: without an ad manager the request fails and the routine ends.
    catch_all([&] { Ads_Manager::Instance->ShowInterstitial(); });
}

// Both banners are hidden before either is shown again. There is no existence test here, so a
// caller with steps that must run without ads has to test first, as selectTrain does.
void GuiManager::refresh_top_banners() {
    Ads_Manager& ads = *Ads_Manager::Instance;
    ads.HideSmallAdmobBannerTL();
    ads.HideSmallAdmobBannerTR();
    ads.ShowSmallAdmobBannerTL();
    ads.ShowSmallAdmobBannerTR();
}

}  // namespace vm
