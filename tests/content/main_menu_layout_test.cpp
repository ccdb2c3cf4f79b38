// The menu's layout in each of its states: every visible button can be
// pressed (nothing covers its centre) and none lies under a banner that the
// state shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/main_menu_scene.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "menu/gui_manager.h"
#include "sdk/ads/ad_layout.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm::content {
namespace {

struct BannerSlot {
    AdSize size;
    AdPosition position;
};
const BannerSlot kSmallTL{AdSize::Banner, AdPosition::TopLeft};
const BannerSlot kSmallTR{AdSize::Banner, AdPosition::TopRight};
const BannerSlot kLargeBL{AdSize::MediumRectangle, AdPosition::BottomLeft};
const BannerSlot kLargeBR{AdSize::MediumRectangle, AdPosition::BottomRight};

struct MenuLayoutTest : test::SceneTest {
    test::MemoryPrefStore store;
    HeadlessPlatform platform;
    GuiManager* gui = nullptr;

    void SetUp() override {
        world.set_services({&store, &platform});
        load(build_main_menu);
        gui = world.find_behaviour<GuiManager>();
        // Thirty frames let the scene get past its start before a state is judged, so the checks
        // see the layout at rest and not its first frame.
        run(30);
    }

    // Looks only at objects that are active up to the root and carry a Button, so panels hidden in
    // this state play no part. The caller passes the banners it expects for the state; no ad is
    // shown here, their rectangles are computed.
    void check_state(const std::string& state, const std::vector<BannerSlot>& banners) {
        SCOPED_TRACE(state);
        world.settle();
        const AdScreen screen{1280, 720, 1.0f};
        int buttons = 0;
        world.for_each_object([&](SceneObject& o) {
            if (!o.active_in_hierarchy() || !o.try_get<Button>()) return;
            ++buttons;
            const ScreenRect r = *world.ui().screen_rect(o);
            SceneObject* hit = world.ui().hit_test(r.center());
            bool reaches = false;
            // The topmost hit may be a label or image inside the button, so the walk climbs the
            // parents and accepts the button anywhere on the way. A null hit skips the loop and
            // leaves `reaches` false.
            for (SceneObject* p = hit; p; p = p->parent())
                reaches = reaches || p == &o;
            EXPECT_TRUE(reaches) << o.path() << " is covered by "
                                 << (hit ? hit->path() : "nothing");
            for (const BannerSlot& b : banners) {
                const OverlayRect ad = banner_rect(b.size, b.position, screen);
                // Strict comparisons let a button share an edge with a banner: one that starts at
                // x = 320 does not overlap a banner that ends there.
                const bool overlaps = r.x < ad.x + ad.width && ad.x < r.x + r.w &&
                                      r.y < ad.y + ad.height && ad.y < r.y + r.h;
                EXPECT_FALSE(overlaps)
                    << o.path() << " lies under the banner at " << to_string(b.position);
            }
        });
        // With no visible button the loop would check nothing and pass, so an empty state has to
        // fail here.
        EXPECT_GT(buttons, 0);
    }
};

// The menu is loaded once and each call continues from the state before it, so the steps can't be
// reordered or dropped on their own.
TEST_F(MenuLayoutTest, EveryStateKeepsItsButtonsPressableAndClearOfItsBanners) {
    const std::vector<BannerSlot> top{kSmallTL, kSmallTR};
    const std::vector<BannerSlot> dialog{kSmallTL, kSmallTR, kLargeBR};
    check_state("reward", top);
    gui->CloseRewardPanel();
    check_state("main", top);
    gui->openSetting();
    check_state("settings", dialog);
    gui->closeSetting();
    gui->quit();
    check_state("quit", dialog);
    gui->closeQuit();
    gui->play();
    check_state("garage, first bus", top);
    gui->nextTrain();
    check_state("garage, bus to buy", top);
    // Steps back from the bus still to be bought, so that the selection below is made on the first
    // bus.
    gui->previousTrain();
    gui->SelectFirst();
    gui->selectTrain();
    check_state("mode", top);
    gui->SelectMode();
    check_state("mode, picked", top);
    gui->openModeWeatherPanel();
    gui->Selectweather();
    check_state("weather, picked", top);
    gui->openLevelPanel();
    store.set_int("LevelPlayed", 49);
    gui->unlockLevels();
    gui->selectLevel(1);
    check_state("level, all open", top);
}

}  // namespace
}  // namespace vm::content
