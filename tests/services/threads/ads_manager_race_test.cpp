// The ad manager on the simulated network's real-time worker: the worker
// completes loads while the main thread shows, hides and asks for
// interstitials, and the events come back through the main thread's
// dispatch. Built into the tsan-labelled binary, which ThreadSanitizer runs.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "sdk/ads/simulated_ad_network.h"
#include "sdk/ads/simulated_video_ads.h"
#include "services/ads_manager.h"
#include "support/memory_pref_store.h"

namespace vm {
namespace {

constexpr int kIterations = 20000;

TEST(AdsManagerRace, ShowCallsAgainstTheWorkersEvents) {
    test::MemoryPrefStore store;
    HeadlessPlatform platform;
    SimulatedAdNetwork network({.clock = AdClockMode::RealTime, .latency = 0.0});
    SimulatedVideoAds video;
    World world({&store, &platform});
    world.services().provide<AdNetwork>(&network);
    world.services().provide<VideoAds>(&video);
    world.scenes().register_scene("Boot",
                                  [](Scene& s) { s.create("AdsManager").add<Ads_Manager>(); });
    ASSERT_TRUE(world.load_immediately("Boot"));
    Ads_Manager& ads = *Ads_Manager::Instance;
    ASSERT_TRUE(ads.isAdInitialized);

    int shown = 0;
    for (int i = 0; i < kIterations; ++i) {
        switch (i % 6) {
            case 0:
                ads.ShowSmallAdmobBannerTL();
                break;
            case 1:
                ads.ShowLargeAdmobBannerBR();
                break;
            case 2:
                ads.HideSmallAdmobBannerTL();
                break;
            case 3:
                ads.HideLargeAdmobBannerBR();
                break;
            case 4:
                ads.ShowSmallAdmobBannerBL();
                break;
            default:
                ads.HideSmallAdmobBannerBL();
                break;
        }
        ads.ShowInterstitial();
        if (network.interstitial_on_show()) {
            ++shown;
            network.player_close_interstitial();
        }
        if (i % 500 == 499) {
            // Let the worker catch up now and then, so that closes bring new
            // interstitials that load and show.
            network.sync();
        }
        network.dispatch_events();
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (network.request_counts().pending() > 0 && std::chrono::steady_clock::now() < end) {
        network.sync();
        network.dispatch_events();
        std::this_thread::yield();
    }
    network.dispatch_events();
    EXPECT_EQ(network.request_counts().pending(), 0);
    EXPECT_TRUE(ads.SmallBannerOnceLoaded);
    EXPECT_TRUE(ads.LargeBannerOnceLoaded);
    EXPECT_TRUE(ads.LargeTLOnceLoaded);
    EXPECT_TRUE(ads.levelBannerOnceLaded);
    EXPECT_GE(shown, kIterations / 500 / 2);
    // One interstitial per close, plus the first.
    EXPECT_EQ(network.interstitials().size(), static_cast<std::size_t>(shown) + 1);
}

}  // namespace
}  // namespace vm
