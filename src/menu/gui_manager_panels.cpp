// The mode, weather and level panels. Every way into the mode or the weather
// panel leaves it without a pick (continue hidden, glow shown), so a pick
// never survives a return to its panel.
#include "menu/gui_manager.h"

#include "engine/core/catch_all.h"
#include "engine/prefs/pref_store.h"
#include "progress/pref_keys.h"
#include "services/ads_manager.h"

namespace vm {

namespace {
// The interstitial delays after opening the weather and the level panel (seconds).
constexpr float kWeatherPanelAdDelay = 0.1f;
constexpr float kLevelPanelAdDelay = 0.3f;
}  // namespace

// --- Mode panel ----------------------------------------------------------

void GuiManager::openModespanel() {
    catch_all([&] {
        TrainPanel->set_active(false);
        ModePanel->set_active(true);
        GarageCam->set_active(false);
        ModeSelectBtn->set_active(false);
        modesglow->set_active(true);
    });
}

void GuiManager::SelectMode() {
    catch_all([&] {
        ModeSelectBtn->set_active(true);
        modesglow->set_active(false);
    });
}

void GuiManager::closeModePanel() {
    catch_all([&] {
        ModePanel->set_active(false);
        TrainPanel->set_active(true);
        GarageCam->set_active(true);
        ModeSelectBtn->set_active(false);
        modesglow->set_active(true);
    });
}

void GuiManager::openModeWeatherPanel() {
    catch_all([&] {
        ModePanel->set_active(false);
        ModeWeatherPanel->set_active(true);
        start_routine(showAd(kWeatherPanelAdDelay));
        ModeSelectBtn->set_active(false);
        modesglow->set_active(true);
        ModeWeatherSelectBtn->set_active(false);
        modesWeatherGlow->set_active(true);
    });
}

// --- Weather panel -------------------------------------------------------

void GuiManager::Selectweather() {
    catch_all([&] {
        ModeWeatherSelectBtn->set_active(true);
        modesWeatherGlow->set_active(false);
    });
}

void GuiManager::closeModeWeatherPanel() {
    catch_all([&] {
        ModeWeatherPanel->set_active(false);
        ModePanel->set_active(true);
        ModeSelectBtn->set_active(false);
        modesglow->set_active(true);
        ModeWeatherSelectBtn->set_active(false);
        modesWeatherGlow->set_active(true);
    });
}

void GuiManager::openLevelPanel() {
    catch_all([&] {
        LevelPanel->set_active(true);
        ModeWeatherPanel->set_active(false);
        start_routine(showAd(kLevelPanelAdDelay));
    });
}

// --- Level panel ---------------------------------------------------------

void GuiManager::unlockLevels() {
    catch_all([&] {
        // Level 1 stays as the scene shows it: always open.
        for (int i = 1; i < levels.size(); ++i)
            levels[i]->set_active(false);
        // Ends at the end of either array: 49 or more opens every level.
        const std::int32_t played = prefs().get_int(pref_key::kLevelPlayed);
        for (std::int32_t i = 0; i < played; ++i) {
            locks[i]->set_active(false);
            levels[i + 1]->set_active(true);
        }
    });
}

void GuiManager::selectLevel(std::int32_t levelNumber) {
    catch_all([&] {
        prefs().set_int(pref_key::kLevelNumber, levelNumber);
        levelselectedBtn->set_active(true);
    });
}

void GuiManager::closeLevelPanel() {
    catch_all([&] {
        LevelPanel->set_active(false);
        ModeWeatherPanel->set_active(true);
        levelselectedBtn->set_active(false);
        ModeWeatherSelectBtn->set_active(false);
        modesWeatherGlow->set_active(true);
    });
}

void GuiManager::loadSelectedLevel() {
    catch_all([&] {
        LevelPanel->set_active(false);
        loadPanel->set_active(true);
        start_routine(loadScene());
        if (Ads_Manager::Instance.exists()) {
            Ads_Manager& ads = *Ads_Manager::Instance;
            ads.ShowLargeAdmobBannerBR();
            ads.ShowLargeAdmobBannerBL();
            ads.ShowInterstitial();
        }
    });
}

}  // namespace vm
