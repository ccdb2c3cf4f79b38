#pragma once
// The real menu scene in a test world: an in-memory store, the headless
// platform and the recording ad network. With an ad manager, a boot scene
// runs its start-up first and every banner and the interstitial have loaded
// by the time the menu wakes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/main_menu_scene.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/text.h"
#include "menu/gui_manager.h"
#include "sdk/ads/fake_ad_network.h"
#include "sdk/ads/fake_video_ads.h"
#include "services/ads_manager.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm::test {

// Banner numbers in the recording network, in the order the manager requests them.
enum MenuBanner {
    kBannerSmallTL = 0,
    kBannerLargeBL,
    kBannerLargeBR,
    kBannerSmallBL,
    kBannerSmallTR
};

struct MenuTest : SceneTest {
    MemoryPrefStore store;
    HeadlessPlatform platform;
    FakeAdNetwork network;
    FakeVideoAds video;
    GuiManager* gui = nullptr;

    void SetUp() override {
        world.set_services({&store, &platform});
        world.services().provide<AdNetwork>(&network);
        world.services().provide<VideoAds>(&video);
        world.scenes().register_scene("MainMenu", content::build_main_menu);
        world.scenes().register_scene("Boot",
                                      [](Scene& s) { s.create("AdsManager").add<Ads_Manager>(); });
    }

    void open_menu(bool with_ads) {
        if (with_ads) {
            ASSERT_TRUE(world.load_immediately("Boot"));
            for (std::size_t b = 0; b < network.banner_count(); ++b)
                network.banner(b).fire_loaded();
            network.interstitial(0).set_loaded(true);
            network.clear_calls();
        }
        ASSERT_TRUE(world.load_immediately("MainMenu"));
        gui = world.find_behaviour<GuiManager>();
        ASSERT_NE(gui, nullptr);
    }
    // Game time in seconds, in headless frames.
    void wait(double seconds) { run(static_cast<int>(seconds * 60 + 0.5)); }

    std::vector<std::string> ad_calls() const { return network.calls(); }
    static std::string text_of(const ObjRef& holder) { return holder->get<Text>().text; }
};

}  // namespace vm::test
