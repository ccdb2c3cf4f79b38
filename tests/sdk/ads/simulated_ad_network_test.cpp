// The simulated network as a whole: initialisation, the clock, where and when
// events are delivered, counts and the overlay.

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/ads/simulated_ad_network.h"
#include "simulated_network_fixture.h"

namespace vm::test {
namespace {

using NetworkTest = SimulatedNetworkTest;

TEST_F(NetworkTest, InitializeRecordsTheApplicationId) {
    EXPECT_FALSE(network.initialized());
    network.initialize("ca-app-pub-1234567890123456~1234567890");
    EXPECT_TRUE(network.initialized());
    EXPECT_EQ(network.app_id(), "ca-app-pub-1234567890123456~1234567890");
}

TEST_F(NetworkTest, MalformedApplicationIdIsWarnedAbout) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink guard(sink);
    // The slash makes this a unit id instead of an application id. That earns a warning but no
    // refusal: the network still ends up initialised.
    network.initialize("ca-app-pub-1234567890123456/1234567890");
    EXPECT_TRUE(sink->contains(LogLevel::Warning, "application id"));
    EXPECT_TRUE(network.initialized());
}

TEST_F(NetworkTest, EventsWaitForDispatchAndRunOnTheDispatchingThread) {
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    std::thread::id handler_thread;
    int calls = 0;
    (void)banner->on_loaded.subscribe([&] {
        handler_thread = std::this_thread::get_id();
        ++calls;
    });
    banner->load({});
    // advance_to() moves the clock and has the worker finish what is due, but it calls no handler.
    // That is left to dispatch_events(), which lets the two stages be checked apart.
    network.advance_to(kLatency);
    EXPECT_TRUE(network.banners()[0].loaded);  // done on the worker...
    EXPECT_EQ(calls, 0);                       // ...but not yet delivered

    network.dispatch_events();
    EXPECT_EQ(calls, 1);
    // Because handlers run on the thread that dispatches, the one above may write its captured
    // locals without a lock.
    EXPECT_EQ(handler_thread, std::this_thread::get_id());
    // A delivered event leaves the queue, so a second dispatch must not repeat it.
    network.dispatch_events();
    EXPECT_EQ(calls, 1);
}

TEST_F(NetworkTest, EventsAreDeliveredInTheOrderTheyBecameDue) {
    std::vector<int> order;
    std::vector<std::shared_ptr<BannerView>> banners;
    for (int i = 0; i < 3; ++i) {
        banners.push_back(network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top));
        (void)banners.back()->on_loaded.subscribe([&order, i] { order.push_back(i); });
    }
    // A load keeps the latency in force when it was made. Banner 0 falls due after 1.0 s and stays
    // there when the latency drops to 0.2 s for the other two.
    network.set_latency(1.0);
    banners[0]->load({});
    network.set_latency(0.2);
    banners[1]->load({});
    banners[2]->load({});
    // One frame covers all three due times, so the order comes from those times and not from
    // separate dispatches. Banners 1 and 2 are due together and keep the order of their loads.
    frame(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

TEST_F(NetworkTest, TimeNeverGoesBack) {
    network.advance_to(5);
    // An earlier time is ignored without an error, and the clock stays at 5.
    network.advance_to(3);
    EXPECT_DOUBLE_EQ(network.now(), 5);
}

TEST_F(NetworkTest, HandlerExceptionIsLoggedAndTheOtherEventsStillArrive) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink guard(sink);
    auto first = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top);
    auto second = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Bottom);
    int second_loaded = 0;
    (void)first->on_loaded.subscribe([] { throw std::runtime_error("handler broke"); });
    (void)second->on_loaded.subscribe([&] { ++second_loaded; });
    first->load({});
    // Loaded after the throwing banner with the same latency, so its event comes later in the same
    // dispatch and arrives only if the exception is caught per event.
    second->load({});
    frame(kLatency);
    EXPECT_EQ(second_loaded, 1);
    EXPECT_TRUE(sink->contains(LogLevel::Error, "handler broke"));
}

TEST_F(NetworkTest, EventsOfAnAdNobodyHoldsAreDropped) {
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top);
    int loaded = 0;
    (void)banner->on_loaded.subscribe([&] { ++loaded; });
    banner->load({});
    // Dropping the last reference is not destroy(): the load still completes and the banner
    // becomes visible, and only the delivery to its handler is lost.
    banner.reset();
    frame(kLatency);
    EXPECT_EQ(loaded, 0);
    // Like a real banner that was never destroyed, it is still on the screen.
    EXPECT_TRUE(network.banners()[0].visible);
}

TEST_F(NetworkTest, AdsOutliveTheNetworkSafely) {
    std::shared_ptr<BannerView> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    {
        // The inner scope ends the network while a banner load is still pending and both ads are
        // held outside it.
        SimulatedAdNetwork short_lived({.clock = AdClockMode::GameTime});
        banner = short_lived.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top);
        interstitial = short_lived.create_interstitial(kInterstitialUnit);
        banner->load({});
    }
    // From here the ads have no network behind them. Each call must still return normally, and
    // is_loaded() must answer false.
    banner->show();
    banner->hide();
    banner->load({});
    interstitial->load({});
    interstitial->show();
    EXPECT_FALSE(interstitial->is_loaded());
    banner->destroy();
}

// Every load made ends in exactly one count or is still pending: 1 filled + 1 unfilled + 1
// unanswered + 0 cancelled + 2 pending = 5 made.
TEST_F(NetworkTest, RequestCountsAddUp) {
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top);
    auto interstitial = network.create_interstitial(kInterstitialUnit);
    banner->load({});  // filled
    network.set_fill(false);
    interstitial->load({});  // unfilled
    // Fill is switched back before any time passes, yet the load above still counts as unfilled,
    // so the outcome is settled when load() is called. The same holds for the network being out of
    // reach below.
    network.set_fill(true);
    reachable = false;
    banner->load({});  // unanswered
    reachable = true;
    frame(kLatency);
    // These two loads come after the last frame, so they are still waiting when the counts are
    // read.
    interstitial->load({});
    interstitial->load({});
    AdRequestCounts counts = network.request_counts();
    EXPECT_EQ(counts.made, 5);
    EXPECT_EQ(counts.filled, 1);
    EXPECT_EQ(counts.unfilled, 1);
    EXPECT_EQ(counts.unanswered, 1);
    EXPECT_EQ(counts.cancelled, 0);
    EXPECT_EQ(counts.pending(), 2);

    // Destroying the ad moves its two waiting loads from pending to cancelled, and the next frame
    // must not complete them.
    interstitial->destroy();
    frame(kLatency);
    counts = network.request_counts();
    EXPECT_EQ(counts.cancelled, 2);
    EXPECT_EQ(counts.pending(), 0);
    // Counted per ad, whatever the outcome: the unfilled load and the two cancelled ones.
    EXPECT_EQ(network.interstitials()[0].load_requests, 3);
}

TEST_F(NetworkTest, OverlayListsVisibleBannersThenTheInterstitialOnShow) {
    auto top_left = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    auto hidden = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopRight);
    auto large =
        network.create_banner(kBannerUnit, AdSize::MediumRectangle, AdPosition::BottomRight);
    auto interstitial = network.create_interstitial(kInterstitialUnit);
    for (auto* b : {top_left.get(), hidden.get(), large.get()})
        b->load({});
    // Hidden before its load completes, this banner loads like the others but must not appear in
    // the overlay.
    hidden->hide();
    interstitial->load({});
    frame(kLatency);
    interstitial->show();

    const auto items = network.overlay({1280, 720, 1.0f});
    // Two visible banners and the interstitial; the banners keep their order of creation and the
    // interstitial comes last.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, AdOverlayItem::Kind::Banner);
    EXPECT_EQ(items[0].rect, (OverlayRect{0, 0, 320, 50}));
    // 1280 - 300 = 980 and 720 - 250 = 470 place it flush in the bottom right corner.
    EXPECT_EQ(items[1].rect, (OverlayRect{980, 470, 300, 250}));
    EXPECT_EQ(items[1].size, AdSize::MediumRectangle);
    EXPECT_EQ(items[2].kind, AdOverlayItem::Kind::Interstitial);
    EXPECT_EQ(items[2].unit_id, kInterstitialUnit);
    EXPECT_EQ(items[2].rect, (OverlayRect{0, 0, 1280, 720}));
    EXPECT_EQ(items[2].close_button, (OverlayRect{1224, 8, 48, 48}));

    // The overlay reflects the close and the destroy without a dispatch in between, leaving just
    // the top left banner.
    network.player_close_interstitial();
    large->destroy();
    EXPECT_EQ(network.overlay({1280, 720, 1.0f}).size(), 1u);
}

TEST(SimulatedAdNetworkRealTime, LoadsCompleteByThemselvesAndAdvanceToIsRefused) {
    SimulatedAdNetwork network({.clock = AdClockMode::RealTime, .latency = 0.02});
    // In real-time mode the network runs its own clock, so setting the time by hand is an error
    // and not ignored.
    EXPECT_THROW(network.advance_to(1), std::logic_error);
    auto interstitial = network.create_interstitial(kInterstitialUnit);
    bool loaded = false;
    (void)interstitial->on_loaded.subscribe([&] { loaded = true; });
    // Taken before load(), so the measured span includes the whole latency; a later start could
    // read less than 20 ms on a correct run.
    const auto start = std::chrono::steady_clock::now();
    interstitial->load({});
    // Events still need a dispatch in real time, so the loop polls for them. The ten-second limit
    // turns a load that never completes into a failure instead of a hang.
    while (!loaded && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        network.dispatch_events();
    }
    EXPECT_TRUE(loaded);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(SimulatedAdNetworkReachability, FollowsThePlatform) {
    struct StubPlatform : Platform {
        NetworkReachability answer = NetworkReachability::NotReachable;
        NetworkReachability reachability() override { return answer; }
        void open_url(const std::string&) override {}
        void set_sleep_timeout(int) override {}
        int sleep_timeout() const override { return 0; }
        void quit() override {}
        bool quit_requested() const override { return false; }
        void set_clipboard(const std::string&) override {}
    } platform;
    // The returned function refers to the platform and asks it again on each call, which is why
    // changing answer afterwards shows. The platform must therefore outlive the function.
    const auto reachable = SimulatedAdNetwork::reachability_of(platform);
    EXPECT_FALSE(reachable());
    platform.answer = NetworkReachability::ViaCarrierData;
    EXPECT_TRUE(reachable());
    platform.answer = NetworkReachability::ViaLocalAreaNetwork;
    EXPECT_TRUE(reachable());
}

}  // namespace
}  // namespace vm::test
