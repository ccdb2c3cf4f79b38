/*
 * Works the garage the way its buttons would, by calling GuiManager methods, then checks the
 * panels, the shown bus, the stored preferences and the log of ad calls. Bus numbers start at 0
 * and index Train and BusSpecs alike. Some effects come from timers, such as owning the first bus,
 * hiding the warning and asking for an interstitial, so the waits between calls are part of each
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "progress/pref_keys.h"

namespace vm {
namespace {

using ::testing::ElementsAre;

struct GarageTest : test::MenuTest {
    // Index of the single active entry, or -1 when not exactly one is active.
    static int shown(const ObjArray& objects) {
        int found = -1;
        for (int i = 0; i < objects.size(); ++i) {
            if (!objects[i]->active_self()) continue;
            // A second active entry ends the search, so a bus left visible behind the new one
            // fails a test instead of passing as the first match.
            if (found >= 0) return -1;
            found = i;
        }
        return found;
    }
    // Opens the menu without ads and goes on to the garage, which starts at bus 0. Coins have to
    // be stored before this call where a test needs them.
    void enter() {
        open_menu(false);
        wait(0.4);  // the first bus is owned from here on
        gui->play();
    }
};

TEST_F(GarageTest, FirstRunShowsEachBusWithItsPriceAndButton) {
    struct Row {
        int bus;
        const char* price;
        bool select, buy, first;
    };
    // Bus 0 shows neither select nor buy, only its own first-bus button; the others are unowned
    // and show buy.
    const Row rows[] = {
        {0, "0", false, false, true},
        {1, "2000", false, true, false},
        {2, "3000", false, true, false},
        {3, "4000", false, true, false},
    };
    enter();
    EXPECT_FALSE(gui->MainPanel->active_self());
    EXPECT_TRUE(gui->TrainPanel->active_self());
    EXPECT_TRUE(gui->GarageCam->active_self());
    // The nextTrain at the end of each round does the browsing, so the rows must stay in bus
    // order.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bus);
        EXPECT_EQ(shown(gui->Train), r.bus);
        EXPECT_EQ(shown(gui->BusSpecs), r.bus);
        EXPECT_EQ(text_of(gui->Text1), r.price);
        EXPECT_EQ(gui->selectBtn->active_self(), r.select);
        EXPECT_EQ(gui->purchaseBtn->active_self(), r.buy);
        EXPECT_EQ(gui->unlockFirstTrain->active_self(), r.first);
        gui->nextTrain();
    }
}

TEST_F(GarageTest, BrowsingWrapsAroundBothWays) {
    enter();
    // From bus 0 one step back is bus 3 and one forward is 0 again; two more back pass 3 and end
    // at 2.
    gui->previousTrain();
    EXPECT_EQ(shown(gui->Train), 3);
    gui->nextTrain();
    EXPECT_EQ(shown(gui->Train), 0);
    gui->previousTrain();
    gui->previousTrain();
    EXPECT_EQ(shown(gui->Train), 2);
}

TEST_F(GarageTest, SelectFirstSwapsTheFirstBusButtonForSelect) {
    enter();
    gui->SelectFirst();
    EXPECT_FALSE(gui->unlockFirstTrain->active_self());
    EXPECT_TRUE(gui->selectBtn->active_self());
    // Coming back to bus 0 offers the first-bus button again.
    gui->nextTrain();
    gui->previousTrain();
    EXPECT_TRUE(gui->unlockFirstTrain->active_self());
    EXPECT_FALSE(gui->selectBtn->active_self());
}

TEST_F(GarageTest, BuyingWithExactlyThePriceLeavesNoCoinsAndOwnsTheBus) {
    store.set_int(pref_key::kCoins, 3000);
    enter();
    // Two steps lead to bus 2, whose price of 3000 is all the coins there are.
    gui->nextTrain();
    gui->nextTrain();
    gui->purchaseTrain();
    EXPECT_EQ(store.get_int(pref_key::kCoins), 0);
    EXPECT_EQ(text_of(gui->coin_collect), "0");
    EXPECT_EQ(store.get_int(pref_key::bus_owned(2)), 1);
    EXPECT_TRUE(gui->selectBtn->active_self());
    EXPECT_FALSE(gui->purchaseBtn->active_self());
    EXPECT_FALSE(store.has_key(pref_key::kCurrentPlayer)) << "buying does not select";
    // An owned bus shows select when it comes on show again.
    gui->nextTrain();
    gui->previousTrain();
    EXPECT_TRUE(gui->selectBtn->active_self());
    EXPECT_FALSE(gui->purchaseBtn->active_self());
}

TEST_F(GarageTest, TooFewCoinsShowsTheWarningForTwoSecondsAndChangesNothing) {
    // One coin short of the 2000 for bus 1.
    store.set_int(pref_key::kCoins, 1999);
    enter();
    gui->nextTrain();
    gui->purchaseTrain();
    EXPECT_TRUE(gui->purchaseWarning->active_self());
    EXPECT_EQ(store.get_int(pref_key::kCoins), 1999);
    // The key must be absent, not merely 0: a failed purchase writes nothing.
    EXPECT_FALSE(store.has_key(pref_key::bus_owned(1)));
    EXPECT_TRUE(gui->purchaseBtn->active_self());
    wait(1.0);
    // A second failed press: the first press's hide still comes at 2 s.
    gui->purchaseTrain();
    // This is 1.95 s after the first press and the next wait makes it 2.05 s, so the warning goes
    // on the first press's timer. The second press's own hide, due at 3 s, falls into the last
    // wait and finds the warning already hidden.
    wait(0.95);
    EXPECT_TRUE(gui->purchaseWarning->active_self());
    wait(0.1);
    EXPECT_FALSE(gui->purchaseWarning->active_self());
    wait(1.0);
    EXPECT_FALSE(gui->purchaseWarning->active_self());
}

TEST_F(GarageTest, SelectStoresTheBusAndOpensTheModePanelWithAds) {
    open_menu(true);
    wait(0.4);
    store.set_int(pref_key::bus_owned(3), 1);
    gui->play();
    // Outlasts the tenth of a second after which play asks for its interstitial, so that call is
    // in the log before it is cleared.
    wait(0.2);
    network.clear_calls();
    // One step back from bus 0 reaches bus 3, marked as owned above.
    gui->previousTrain();
    gui->selectTrain();
    EXPECT_EQ(store.get_int(pref_key::kCurrentPlayer), 3);
    EXPECT_FALSE(gui->TrainPanel->active_self());
    EXPECT_FALSE(gui->GarageCam->active_self());
    EXPECT_TRUE(gui->ModePanel->active_self());
    // The order counts: both banners are hidden before either is shown again.
    EXPECT_THAT(ad_calls(),
                ElementsAre("banner#0 hide", "banner#4 hide", "banner#0 show", "banner#4 show"));
    // Nothing new at 0.05 s, then the interstitial query by 0.15 s, the last call in the log.
    wait(0.05);
    EXPECT_EQ(ad_calls().size(), 4u);
    wait(0.1);
    EXPECT_THAT(ad_calls().back(), "interstitial#0 is_loaded");
}

TEST_F(GarageTest, SelectWithoutAnAdManagerStillStoresTheBus) {
    enter();
    gui->nextTrain();
    gui->selectTrain();
    EXPECT_EQ(store.get_int(pref_key::kCurrentPlayer), 1);
    EXPECT_TRUE(gui->ModePanel->active_self());
}

TEST_F(GarageTest, PlayAsksForAnInterstitialAfterATenthOfASecond) {
    open_menu(true);
    // Drops the calls made while the menu opened, so only those that follow from play are
    // compared.
    network.clear_calls();
    gui->play();
    wait(0.05);
    EXPECT_THAT(ad_calls(), ::testing::IsEmpty());
    wait(0.1);
    EXPECT_THAT(ad_calls(), ElementsAre("interstitial#0 is_loaded", "interstitial#0 show"));
}

TEST_F(GarageTest, TheGarageAlwaysOpensAtTheFirstBus) {
    enter();
    gui->nextTrain();
    gui->nextTrain();
    gui->selectTrain();
    // Closing the mode panel keeps the bus on show, while leaving the garage and pressing play
    // again goes back to bus 0.
    gui->closeModePanel();
    EXPECT_EQ(shown(gui->Train), 2) << "back from the mode panel: the same bus";
    EXPECT_TRUE(gui->TrainPanel->active_self());
    gui->closeTrainPanel();
    gui->play();
    EXPECT_EQ(shown(gui->Train), 0);
    EXPECT_EQ(text_of(gui->Text1), "0");
}

TEST_F(GarageTest, LeavingTheGarageShowsTheThirdBusOnTheMainPanel) {
    enter();
    // Moves to bus 1 first, so the bus 2 seen at the end comes from closing the garage and not
    // from browsing.
    gui->nextTrain();
    gui->closeTrainPanel();
    EXPECT_FALSE(gui->TrainPanel->active_self());
    EXPECT_TRUE(gui->MainPanel->active_self());
    EXPECT_TRUE(gui->GarageCam->active_self());
    EXPECT_EQ(shown(gui->Train), 2);
}

TEST_F(GarageTest, ABusPastTheFourthHasNoPriceAndCannotBeBought) {
    store.set_int(pref_key::kCoins, 100000);
    enter();
    // The same object becomes entry 3 and entry 4, so shown() could not tell them apart and the
    // test looks at the price and the store. Both arrays grow together because one bus number
    // indexes both.
    ObjRef extra = gui->Train[3];
    gui->Train.push_back(extra);
    gui->BusSpecs.push_back(gui->BusSpecs[3]);
    gui->previousTrain();  // bus 4, past the price table
    EXPECT_EQ(text_of(gui->Text1), "0") << "the price text keeps its previous value";
    // The coins would cover any price in the table, so it is the missing price that stops the
    // purchase.
    gui->purchaseTrain();
    EXPECT_EQ(store.get_int(pref_key::kCoins), 100000);
    EXPECT_FALSE(store.has_key(pref_key::bus_owned(4)));
}

}  // namespace
}  // namespace vm
