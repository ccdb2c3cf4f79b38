/*
 * Checks the ad network double that other tests can script. The network and the ads it creates
 * write their calls to one shared log, while nothing happens to an ad by itself: a test reaches it
 * through banner(i) or interstitial(i) and fires its events by hand. Ads are indexed per kind in
 * order of creation.
 */
#include "sdk/ads/fake_ad_network.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vm {
namespace {

using ::testing::ElementsAre;

TEST(FakeAdNetwork, RecordsEveryCallInOrderAcrossTheNetworkAndItsAds) {
    FakeAdNetwork network;
    network.initialize("ca-app-pub-1234567890123456~1234567890");
    auto banner = network.create_banner("unit/b", AdSize::MediumRectangle, AdPosition::BottomRight);
    banner->load({});
    banner->hide();
    auto interstitial = network.create_interstitial("unit/i");
    AdRequest request;
    request.keywords = {"bus", "city"};
    interstitial->load(request);
    // Even this query is logged, so code that polls is_loaded() adds a line to calls() each time.
    EXPECT_FALSE(interstitial->is_loaded());
    // The interstitial was never loaded, yet the call is still recorded.
    interstitial->show();
    banner->show();
    banner->destroy();
    interstitial->destroy();

    // Calls on the two ads are interleaved above, so the expected list proves one common order
    // rather than a log per ad.
    EXPECT_THAT(network.calls(),
                ElementsAre("initialize ca-app-pub-1234567890123456~1234567890",
                            "banner#0 create unit/b 300x250 BottomRight", "banner#0 load {}",
                            "banner#0 hide", "interstitial#0 create unit/i",
                            "interstitial#0 load {keywords=bus,city}", "interstitial#0 is_loaded",
                            "interstitial#0 show", "banner#0 show", "banner#0 destroy",
                            "interstitial#0 destroy"));
    network.clear_calls();
    EXPECT_TRUE(network.calls().empty());
}

TEST(FakeAdNetwork, EventsFireOnlyWhenTheTestFiresThem) {
    FakeAdNetwork network;
    auto banner = network.create_banner("unit/b", AdSize::Banner, AdPosition::TopLeft);
    int loaded = 0, left = 0;
    (void)banner->on_loaded.subscribe([&] { ++loaded; });
    const AdHandlerToken leave = banner->on_left_application.subscribe([&] { ++left; });
    banner->load({});
    // load() alone raises nothing; the count moves only after fire_loaded().
    EXPECT_EQ(loaded, 0);
    network.banner(0).fire_loaded();
    EXPECT_EQ(loaded, 1);
    banner->on_left_application.unsubscribe(leave);
    network.banner(0).fire_left_application();
    EXPECT_EQ(left, 0);
    EXPECT_EQ(network.banner(0).unit_id(), "unit/b");
    EXPECT_EQ(network.banner(0).position(), AdPosition::TopLeft);
}

TEST(FakeAdNetwork, InterstitialIsLoadedByFireLoadedAndUsedUpByShow) {
    FakeAdNetwork network;
    auto ad = network.create_interstitial("unit/i");
    int closed = 0;
    (void)ad->on_closed.subscribe([&] { ++closed; });
    network.interstitial(0).fire_loaded();
    EXPECT_TRUE(ad->is_loaded());
    ad->show();
    // show() uses the ad up at once, without waiting for fire_closed().
    EXPECT_FALSE(ad->is_loaded());
    network.interstitial(0).fire_closed();
    EXPECT_EQ(closed, 1);
    // set_loaded() changes the state directly, so a test can make an ad ready again without firing
    // another load event.
    network.interstitial(0).set_loaded(true);
    EXPECT_TRUE(ad->is_loaded());
}

TEST(FakeAdNetwork, BannersAndInterstitialsAreNumberedApart) {
    FakeAdNetwork network;
    (void)network.create_interstitial("i0");
    (void)network.create_banner("b0", AdSize::Banner, AdPosition::Top);
    (void)network.create_banner("b1", AdSize::Banner, AdPosition::Top);
    EXPECT_EQ(network.banner_count(), 2u);
    EXPECT_EQ(network.interstitial_count(), 1u);
    EXPECT_EQ(network.banner(1).unit_id(), "b1");
    // Valid banner indices here are 0 and 1, so an index equal to the count already throws.
    EXPECT_THROW(network.banner(2), std::out_of_range);
    EXPECT_THROW(network.interstitial(1), std::out_of_range);
}

}  // namespace
}  // namespace vm
