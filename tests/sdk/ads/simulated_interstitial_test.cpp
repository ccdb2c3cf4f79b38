// The interstitials of the simulated network: shown once, on show until the
// player closes them, and their loaded / closed / left-application events.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/ads/simulated_ad_network.h"
#include "simulated_network_fixture.h"

namespace vm::test {
namespace {

using ::testing::ElementsAre;

class InterstitialTest : public SimulatedNetworkTest {
  protected:
    // Drives one complete load: the request, then a single frame of kLatency that makes it loaded.
    // The load is over before the caller gets the ad, so a test that calls record_events
    // afterwards sees no "loaded" in its list.
    std::shared_ptr<InterstitialAd> loaded_interstitial() {
        auto ad = network.create_interstitial(kInterstitialUnit);
        ad->load({});
        frame(kLatency);
        return ad;
    }

    // The handlers append to the member `events`, in the order the events are delivered. The
    // return value is a copy taken at subscription time, so the tests read the member.
    std::vector<std::string> record_events(InterstitialAd& ad) {
        (void)ad.on_loaded.subscribe([this] { events.push_back("loaded"); });
        (void)ad.on_closed.subscribe([this] { events.push_back("closed"); });
        (void)ad.on_left_application.subscribe([this] { events.push_back("left"); });
        return events;
    }

    std::vector<std::string> events;
};

TEST_F(InterstitialTest, LoadsAfterTheLatency) {
    auto ad = network.create_interstitial(kInterstitialUnit);
    record_events(*ad);
    ad->load({});
    // Two halves of 0.25 s reach exactly 0.5 s, so this checks both sides of the moment the load
    // completes.
    frame(kLatency / 2);
    EXPECT_FALSE(ad->is_loaded());
    frame(kLatency / 2);
    EXPECT_TRUE(ad->is_loaded());
    EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(InterstitialTest, ShownOnceAndOnShowUntilThePlayerClosesIt) {
    auto ad = loaded_interstitial();
    record_events(*ad);
    ad->show();
    // show() uses up the loaded state at once, while the ad is still on the screen.
    EXPECT_FALSE(ad->is_loaded());
    ASSERT_TRUE(network.interstitial_on_show().has_value());
    EXPECT_TRUE(network.interstitial_on_show()->showing);
    EXPECT_EQ(network.interstitial_on_show()->unit_id, kInterstitialUnit);

    frame(60);  // time alone does not close it
    EXPECT_TRUE(network.interstitial_on_show().has_value());
    EXPECT_TRUE(events.empty());

    EXPECT_TRUE(network.player_close_interstitial());
    EXPECT_FALSE(network.interstitial_on_show().has_value());
    EXPECT_TRUE(events.empty());  // the closed event comes through the worker
    // A frame of zero seconds leaves the clock where it is; it serves to run dispatch_events,
    // which delivers the waiting closed event.
    frame(0);
    EXPECT_THAT(events, ElementsAre("closed"));

    ad->show();  // used up: nothing happens
    EXPECT_FALSE(network.interstitial_on_show().has_value());
    EXPECT_FALSE(network.player_close_interstitial());
    // The refused second show() is not counted either.
    EXPECT_EQ(network.interstitials()[0].shows, 1);
}

TEST_F(InterstitialTest, ShowBeforeItLoadedDoesNothing) {
    auto ad = network.create_interstitial(kInterstitialUnit);
    ad->load({});
    // A show() that comes too early is dropped, not remembered: when the load completes, the ad is
    // loaded and the screen stays empty.
    ad->show();
    frame(kLatency);
    EXPECT_FALSE(network.interstitial_on_show().has_value());
    EXPECT_TRUE(ad->is_loaded());
}

TEST_F(InterstitialTest, LeavingThroughItRaisesLeftApplicationAndTheLaterCloseStillCloses) {
    auto ad = loaded_interstitial();
    record_events(*ad);
    ad->show();
    EXPECT_TRUE(network.player_leave_application());
    frame(0);
    EXPECT_THAT(events, ElementsAre("left"));
    // Leaving the application does not take the ad off the screen, so the close that follows still
    // has something to act on.
    EXPECT_TRUE(network.interstitial_on_show().has_value());
    EXPECT_TRUE(network.player_close_interstitial());
    frame(0);
    EXPECT_THAT(events, ElementsAre("left", "closed"));
}

TEST_F(InterstitialTest, PlayerActionsWithNothingOnShowDoNothing) {
    auto ad = loaded_interstitial();
    record_events(*ad);
    EXPECT_FALSE(network.player_close_interstitial());
    EXPECT_FALSE(network.player_leave_application());
    frame(0);
    EXPECT_TRUE(events.empty());
}

TEST_F(InterstitialTest, OnlyOneInterstitialOnShowAtATime) {
    auto first = loaded_interstitial();
    auto second = loaded_interstitial();
    first->show();
    // Refused while the first is on show, and the refusal does not use the second one up: it stays
    // loaded.
    second->show();
    EXPECT_EQ(network.interstitial_on_show()->id, network.interstitials()[0].id);
    EXPECT_TRUE(second->is_loaded());
}

TEST_F(InterstitialTest, DestroyTakesItOffTheScreenWithoutAClosedEvent) {
    auto ad = loaded_interstitial();
    record_events(*ad);
    ad->show();
    // destroy() empties the screen without raising the closed event, and the later load() has no
    // effect: a full latency passes with neither a loaded state nor a "loaded" event.
    ad->destroy();
    EXPECT_FALSE(network.interstitial_on_show().has_value());
    EXPECT_FALSE(network.player_close_interstitial());
    ad->load({});
    frame(kLatency);
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(network.interstitials()[0].destroyed);
}

TEST_F(InterstitialTest, ClosedHandlerMayReplaceTheInterstitialThatRaisedIt) {
    // The game requests the next interstitial from the closed handler, which
    // drops its last reference to the one being closed; a handler after it
    // on the same event still runs.
    std::shared_ptr<InterstitialAd> current;
    int replaced = 0, after = 0;
    // A named std::function, because the closed handler calls it again for every replacement.
    std::function<void()> request = [&] {
        // From the second call on, this assignment releases the ad whose on_closed is still being
        // raised, so the event must outlive its owner's last outside reference.
        current = network.create_interstitial(kInterstitialUnit);
        (void)current->on_closed.subscribe([&] {
            ++replaced;
            request();
        });
        (void)current->on_closed.subscribe([&] { ++after; });
        current->load({});
    };
    request();
    frame(kLatency);
    for (int round = 0; round < 3; ++round) {
        current->show();
        ASSERT_TRUE(network.player_close_interstitial()) << round;
        // This frame delivers the closed event, whose handler creates and loads the next ad; the
        // following one completes that load, so the next round has something to show.
        frame(0);
        frame(kLatency);
    }
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(after, 3);
    // The first request makes one ad and each of the three rounds adds one: 1 + 3 = 4.
    EXPECT_EQ(network.interstitials().size(), 4u);
    EXPECT_TRUE(current->is_loaded());
}

}  // namespace
}  // namespace vm::test
