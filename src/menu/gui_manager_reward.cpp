// The reward panel's one-time gift of coins.
#include "menu/gui_manager.h"

#include "engine/core/catch_all.h"
#include "engine/prefs/pref_store.h"
#include "progress/pref_keys.h"
#include "progress/stored_int.h"

namespace vm {

void GuiManager::GetCoins() {
    catch_all([&] {
        // The grant runs after this handler has returned, so these banner
        // requests come before its own.
        invoke("ShowReward", 0);
        // No test for the ad manager: without one this is the failing step.
        refresh_top_banners();
    });
}

void GuiManager::ShowReward() {
    catch_all([&] {
        CoinsSound->set_active(true);
        prefs().set_int(pref_key::kCoins,
                        saturating_add(prefs().get_int(pref_key::kCoins), kRewardCoins));
        set_text(coin_collect, prefs().get_int(pref_key::kCoins));
        CloseRewardPanel();
        prefs().set_int(pref_key::kReward, 1);
    });
}

void GuiManager::CloseRewardPanel() {
    catch_all([&] {
        RewardPanel->set_active(false);
        MainPanel->set_active(true);
        MainMenu->set_active(true);
        GarageCam->set_active(true);
        refresh_top_banners();
    });
}

}  // namespace vm
