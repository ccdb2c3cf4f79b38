// The simulated ad network's worker racing the main thread's calls. Built
// into the tsan-labelled binary, which ThreadSanitizer runs.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "sdk/ads/simulated_ad_network.h"

namespace vm {
namespace {

constexpr const char* kBannerUnit = "ca-app-pub-1234567890123456/1111111111";
constexpr const char* kInterstitialUnit = "ca-app-pub-1234567890123456/2222222222";
constexpr int kIterations = 20000;

// Dispatches until no load is pending and no event is left, the loads that
// handlers make included; false after `limit` of real time.
bool settle(SimulatedAdNetwork& network, std::chrono::seconds limit) {
    // The steady clock keeps the limit from being stretched or cut short by changes to the wall
    // clock.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        network.sync();
        const bool delivered = network.dispatch_events() > 0;
        // Both conditions are needed. A pass that delivered events may have run a handler that
        // requested another load, and a pass that delivered none may simply have come before a
        // load that is still pending.
        if (!delivered && network.request_counts().pending() == 0) return true;
        std::this_thread::yield();
    }
    return false;
}

TEST(AdNetworkRace, RealTimeWorkerAgainstShowHideIsLoadedAndLoads) {
    SimulatedAdNetwork network({.clock = AdClockMode::RealTime, .latency = 0.0});
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    std::shared_ptr<InterstitialAd> interstitial;
    int loaded_events = 0, closed_events = 0, left_events = 0, closes = 0, leaves = 0;
    (void)banner->on_loaded.subscribe([&] { ++loaded_events; });
    // As the game does: every close requests the next interstitial.
    std::function<void()> request = [&] {
        // Apart from the first call, this runs inside the on_closed handler of the previous ad, so
        // the assignment drops the test's own reference to that ad while its event is still being
        // delivered.
        interstitial = network.create_interstitial(kInterstitialUnit);
        (void)interstitial->on_loaded.subscribe([&] { ++loaded_events; });
        (void)interstitial->on_closed.subscribe([&] {
            ++closed_events;
            request();
        });
        (void)interstitial->on_left_application.subscribe([&] { ++left_events; });
        interstitial->load({});
    };
    request();

    for (int i = 0; i < kIterations; ++i) {
        banner->load({});
        if (i % 2 == 0) {
            banner->show();
        } else {
            banner->hide();
        }
        // True at i = 999, 1999, up to 19999, which is 20 times in 20000 iterations. Each time the
        // block below ends with a loaded interstitial, which is then shown and closed.
        if (i % 1000 == 999) {
            // The loop can starve the worker of the lock; wait for it (and for
            // a pending close to bring the next interstitial) now and then, so
            // that some interstitials are shown for sure.
            while (!interstitial->is_loaded()) {
                network.sync();
                network.dispatch_events();
            }
        }
        // The worker fills loads on its own schedule, so which iterations get here differs from
        // run to run. Closes and leaves are therefore counted from what the network returns, not
        // worked out in advance.
        if (interstitial->is_loaded()) {
            interstitial->show();
            if (i % 7 == 0 && network.player_leave_application()) ++leaves;
            if (network.player_close_interstitial()) ++closes;
        }
        if (i % 100 == 0) {
            (void)network.banners();
            (void)network.overlay({1280, 720, 1.0f});
            // Switches every 100 iterations between no latency (i = 0, 200) and 0.1 ms (i = 100,
            // 300), while loads may be in flight.
            network.set_latency((i / 100) % 2 == 0 ? 0.0 : 0.0001);
        }
        network.dispatch_events();
    }
    // Must come before the counts are read: an undelivered close still has to request its next
    // interstitial, and that load must be filled and reported too.
    ASSERT_TRUE(settle(network, std::chrono::seconds(60)));

    const AdRequestCounts counts = network.request_counts();
    // One banner load per iteration, the first interstitial, and one more for each close; 25
    // closes would give 20026.
    EXPECT_EQ(counts.made, kIterations + 1 + closes);
    EXPECT_EQ(counts.filled, counts.made);
    EXPECT_EQ(loaded_events, counts.filled);
    EXPECT_EQ(closed_events, closes);
    EXPECT_EQ(left_events, leaves);
    EXPECT_GE(closes, kIterations / 1000);
}

TEST(AdNetworkRace, GameTimeFramesSeeLoadsCompleteOnTheExactFrame) {
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kLatencyFrames = 3;
    // The latency is 2.5 frames, so a load made on frame 0 falls due midway between frames 2 and 3
    // and is first seen on frame 3. The half frame of margin keeps rounding in frame * kFrame from
    // moving it to a neighbouring frame.
    SimulatedAdNetwork network(
        {.clock = AdClockMode::GameTime, .latency = kLatencyFrames * kFrame - kFrame / 2});
    std::shared_ptr<InterstitialAd> interstitial = network.create_interstitial(kInterstitialUnit);
    int loaded_events = 0;
    (void)interstitial->on_loaded.subscribe([&] { ++loaded_events; });
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top);

    int requested_at = 0;
    interstitial->load({});
    for (int frame = 1; frame <= kIterations; ++frame) {
        network.advance_to(frame * kFrame);
        network.dispatch_events();
        banner->load({});
        banner->hide();
        const bool due = frame - requested_at >= kLatencyFrames;
        // Also checks that showing uses up the loaded ad: after a show on frame 3, frames 4 and 5
        // must report not loaded, and frame 6 loaded again.
        ASSERT_EQ(interstitial->is_loaded(), due) << "frame " << frame;
        if (due) {
            interstitial->show();
            network.player_close_interstitial();
            interstitial->load({});
            requested_at = frame;
        }
    }
    // 20000 / 3 gives 6666: the last load to complete does so on frame 19998, and the one
    // requested there would need frame 20001.
    EXPECT_EQ(loaded_events, kIterations / kLatencyFrames);
    EXPECT_FALSE(network.banners()[0].visible);
}

TEST(AdNetworkRace, NetworkDestroyedWhileTheWorkerIsBusy) {
    for (int round = 0; round < 200; ++round) {
        std::shared_ptr<BannerView> survivor;
        {
            SimulatedAdNetwork network({.clock = AdClockMode::RealTime, .latency = 0.0});
            for (int i = 0; i < 50; ++i) {
                auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top);
                banner->load({});
                if (i == 0) survivor = banner;
            }
            // Even rounds deliver what has arrived before the network is destroyed; odd rounds
            // destroy it with nothing dispatched.
            if (round % 2 == 0) network.dispatch_events();
        }
        // The view outlives its network here, so these calls must cope without it. There is
        // nothing to assert: the test passes if they return with no crash and no ThreadSanitizer
        // report.
        survivor->show();
        survivor->load({});
        survivor->destroy();
    }
}

}  // namespace
}  // namespace vm
