// The garage: browsing the four buses, buying them with coins, selecting one.
#include "menu/gui_manager.h"

#include <string>

#include "engine/core/catch_all.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/text.h"
#include "progress/pref_keys.h"
#include "services/ads_manager.h"

namespace vm {

namespace {
// The not-enough-coins warning stays up this long (seconds).
constexpr float kPurchaseWarningSeconds = 2.0f;
// The interstitial comes over the next panel this long after the switch (seconds).
constexpr float kPanelAdDelay = 0.1f;

// Hides the whole array and then shows one entry, so the caller need not know which was up before.
// The index must lie inside the array: the hiding is already done when a bad one fails, which
// leaves nothing shown.
void show_only(ObjArray& objects, int index) {
    for (auto& o : objects)
        o->set_active(false);
    objects[index]->set_active(true);
}
}  // namespace

void GuiManager::play() {
    catch_all([&] {
        MainPanel->set_active(false);
        GarageCam->set_active(true);
        currentTrain = 0;
        openTrainPanel();
        // openTrainPanel catches its own failures, so this is reached even if the panel could not
        // be filled in fully.
        start_routine(showAd(kPanelAdDelay));
    });
}

void GuiManager::openTrainPanel() {
    catch_all([&] {
        TrainPanel->set_active(true);
        currentTrain = 0;
        currentTrainStatus();
    });
}

// Redraws the garage for `currentTrain`; the browsing handlers change the index first and then
// call this. Train and BusSpecs share that index, so they must list the buses in the same order.
void GuiManager::currentTrainStatus() {
    catch_all([&] {
        show_only(Train, currentTrain);
        show_only(BusSpecs, currentTrain);
        showPrice();
        if (prefs().get_int(pref_key::bus_owned(currentTrain)) == 1) {
            selectBtn->set_active(true);
            purchaseBtn->set_active(false);
        } else {
            selectBtn->set_active(false);
            purchaseBtn->set_active(true);
        }
        // Must follow the ownership test, as it overrides it. For bus 0, once owned, the select
        // button is shown above and hidden again here, and unlockFirstTrain stands in its place
        // until SelectFirst swaps them back.
        if (currentTrain == 0) {
            unlockFirstTrain->set_active(true);
            selectBtn->set_active(false);
        } else {
            unlockFirstTrain->set_active(false);
        }
    });
}

void GuiManager::showPrice() {
    catch_all([&] { set_text(Text1, _price()); });
}

std::int32_t GuiManager::_price() {
    // The array's own indexing is unchecked, so a bad index is turned into an exception that the
    // calling handler's catch-all ends. With four prices, 3 passes and 4 throws.
    if (currentTrain < 0 || currentTrain >= static_cast<std::int32_t>(kBusPrices.size()))
        throw IndexOutOfRange("bus " + std::to_string(currentTrain) + " has no price");
    return kBusPrices[static_cast<std::size_t>(currentTrain)];
}

void GuiManager::nextTrain() {
    catch_all([&] {
        // Wraps past the end: with four buses, 2 goes to 3 and 3 goes back to 0. previousTrain
        // wraps the other way, from 0 to 3.
        if (currentTrain < Train.size() - 1)
            ++currentTrain;
        else
            currentTrain = 0;
        currentTrainStatus();
    });
}

void GuiManager::previousTrain() {
    catch_all([&] {
        if (currentTrain <= 0)
            currentTrain = Train.size() - 1;
        else
            --currentTrain;
        currentTrainStatus();
    });
}

void GuiManager::SelectFirst() {
    catch_all([&] {
        unlockFirstTrain->set_active(false);
        selectBtn->set_active(true);
    });
}

void GuiManager::purchaseTrain() {
    catch_all([&] {
        const std::int32_t balance = prefs().get_int(pref_key::kCoins);
        // Looked up before anything is written, so a bus without a price ends the purchase with
        // the coins untouched.
        const std::int32_t price = _price();
        // An exact balance is enough: 2000 coins buy bus 1 and leave 0.
        if (balance < price) {
            purchaseWarning->set_active(true);
            invoke("closePurchaseWarning", kPurchaseWarningSeconds);
            return;
        }
        prefs().set_int(pref_key::kCoins, balance - price);
        set_text(coin_collect, prefs().get_int(pref_key::kCoins));
        prefs().set_int(pref_key::bus_owned(currentTrain), 1);
        selectBtn->set_active(true);
        purchaseBtn->set_active(false);
    });
}

void GuiManager::closePurchaseWarning() {
    catch_all([&] { purchaseWarning->set_active(false); });
}

void GuiManager::selectTrain() {
    catch_all([&] {
        prefs().set_int(pref_key::kCurrentPlayer, currentTrain);
        openModespanel();
        // The panel has already changed by now, so the choice of bus goes through without an ad
        // manager.
        if (Ads_Manager::Instance.exists()) {
            refresh_top_banners();
            start_routine(showAd(kPanelAdDelay));
        }
    });
}

void GuiManager::closeTrainPanel() {
    catch_all([&] {
        TrainPanel->set_active(false);
        MainPanel->set_active(true);
        GarageCam->set_active(true);
        // Changes only the model on view; `currentTrain` keeps its value until play or
        // openTrainPanel sets it to 0.
        show_only(Train, kMainPanelBus);
    });
}

}  // namespace vm
