#include "content/main_menu_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/share_sheet.h"
#include "engine/core/world.h"
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "menu/gui_manager.h"
#include "sdk/ads/ad_layout.h"
#include "services/share_btn.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"
#include "support/text_fit.h"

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

// Whether `r` lies (partly) under the banner in its slot of a 1280x720 screen.
bool under(const ScreenRect& r, const BannerSlot& b) {
    const OverlayRect ad = banner_rect(b.size, b.position, AdScreen{1280, 720, 1.0f});
    return r.x < ad.x + ad.width && ad.x < r.x + r.w && r.y < ad.y + ad.height && ad.y < r.y + r.h;
}

struct MainMenuSceneTest : test::SceneTest {
    test::MemoryPrefStore store;
    UiRenderer ui;  // the game's fonts, for laying the texts out
    HeadlessPlatform platform;
    GuiManager* gui = nullptr;

    // Services go in before the scene is loaded, so that behaviours waking during the load can
    // already reach the store and the platform.
    void SetUp() override {
        world.set_services({&store, &platform});
        load(build_main_menu);
        gui = world.find_behaviour<GuiManager>();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use `gui`
        // without checking it.
        ASSERT_NE(gui, nullptr);
    }

    void check_state(const std::string& state, const std::vector<BannerSlot>& banners) {
        SCOPED_TRACE(state);
        world.settle();
        int buttons = 0;
        world.for_each_object([&](SceneObject& o) {
            if (!o.active_in_hierarchy() || !o.try_get<Button>()) return;
            ++buttons;
            const ScreenRect r = *world.ui().screen_rect(o);
            SceneObject* hit = world.ui().hit_test(r.center());
            bool reaches = false;
            for (SceneObject* p = hit; p; p = p->parent())
                reaches = reaches || p == &o;
            EXPECT_TRUE(reaches) << o.path() << " is covered by "
                                 << (hit ? hit->path() : "nothing");
            for (const BannerSlot& b : banners)
                EXPECT_FALSE(under(r, b))
                    << o.path() << " lies under the banner at " << to_string(b.position);
        });
        EXPECT_GT(buttons, 0);
        // A line of words outside the buttons keeps a little way from them:
        // a title that touches the row below it reads as cramped.
        constexpr float kGap = 6;
        world.for_each_object([&](SceneObject& text) {
            if (!text.active_in_hierarchy() || !text.try_get<Text>()) return;
            for (SceneObject* p = &text; p; p = p->parent())
                if (p->try_get<Button>()) return;
            const ScreenRect t = *world.ui().screen_rect(text);
            world.for_each_object([&](SceneObject& o) {
                if (!o.active_in_hierarchy() || !o.try_get<Button>()) return;
                const ScreenRect b = *world.ui().screen_rect(o);
                const bool near = t.x < b.x + b.w + kGap && b.x < t.x + t.w + kGap &&
                                  t.y < b.y + b.h + kGap && b.y < t.y + t.h + kGap;
                EXPECT_FALSE(near) << text.path() << " touches " << o.path();
            });
        });
        EXPECT_EQ(test::text_fit_faults(world, ui.fonts()), std::vector<std::string>{});
    }
};

TEST_F(MainMenuSceneTest, CountsFiftyLevelsFromFortyNineLocksWhenItWakes) {
    EXPECT_EQ(gui->levels.size(), 50);
    EXPECT_EQ(gui->locks.size(), 49);
    // One more than the locks: 49 + 1 = 50.
    EXPECT_EQ(GuiManager::totalLevel, 50);
    EXPECT_TRUE(GuiManager::instance.exists());
    EXPECT_EQ(GuiManager::instance.get(), gui);
}

// The level's handler first, then the pick mark of the same button.
TEST_F(MainMenuSceneTest, LevelButtonAtIndexIPassesIPlusOne) {
    for (int i = 0; i < gui->levels.size(); ++i) {
        const auto& bindings = gui->levels[i]->get<Button>().on_click.bindings();
        ASSERT_EQ(bindings.size(), 2u) << "level " << i + 1;
        EXPECT_EQ(bindings[0].operation, "selectLevel");
        EXPECT_EQ(bindings[0].argument, i + 1);
        EXPECT_EQ(bindings[1].operation, "Pick");
        EXPECT_EQ(bindings[1].argument, i);
    }
}

TEST_F(MainMenuSceneTest, EveryObjectFieldIsWiredWithTheComponentsTheCodeUses) {
    // Goes through the class's field table, so a reference field added to that table is checked
    // without touching this test. Static fields have no owner and are accessed with a null
    // instance; fields that are neither a reference nor an array of them are passed over.
    for (const Field& f : gui->class_info().fields()) {
        FieldAccess access = f.access(f.is_static ? nullptr : gui);
        if (auto* ref = access.as<ObjRef>()) {
            EXPECT_TRUE(ref->alive()) << f.name;
        } else if (auto* array = access.as<ObjArray>()) {
            // An empty array would give the loop below nothing to check, so it fails by itself.
            EXPECT_FALSE(array->empty()) << f.name;
            for (auto& o : *array)
                EXPECT_TRUE(o.alive()) << f.name;
        }
    }
    EXPECT_NE(gui->coin_collect->try_get<Text>(), nullptr);
    EXPECT_NE(gui->Text1->try_get<Text>(), nullptr);
    EXPECT_EQ(gui->Train.size(), 4);
    EXPECT_EQ(gui->BusSpecs.size(), 4);
}

TEST_F(MainMenuSceneTest, TheGarageTouchAreaDrivesTheOrbitCamera) {
    SceneObject* touch = gui->TrainPanel->find_child("TouchArea");
    ASSERT_NE(touch, nullptr);
    const auto& events = touch->get<PointerEvents>();
    EXPECT_TRUE(events.on_enter.calls("RG_RotateAround", "touchEntr"));
    EXPECT_TRUE(events.on_exit.calls("RG_RotateAround", "touchLeft"));
    ASSERT_EQ(events.on_enter.bindings().size(), 1u);
    // Compares addresses: the binding has to reach the component on the garage camera itself, not
    // one of the same class elsewhere.
    EXPECT_EQ(&events.on_enter.bindings()[0].target->object(), gui->GarageCam.get());
    // Built first, so that every garage button lies above it.
    EXPECT_EQ(touch->index_in_parent(), 0);
}

// No frame is run before these checks, so they see the scene as loading leaves it.
TEST_F(MainMenuSceneTest, OpensOnTheRewardPanelWithTheCodeOpenedPanelsHidden) {
    EXPECT_TRUE(gui->RewardPanel->active_in_hierarchy());
    // Tests each object's own flag, not the one inherited from its parents; otherwise a panel left
    // on under a hidden parent would pass here and appear as soon as the parent opens.
    for (const ObjRef* hidden :
         {&gui->MainPanel, &gui->MainMenu, &gui->GarageCam, &gui->TrainPanel, &gui->ModePanel,
          &gui->ModeWeatherPanel, &gui->LevelPanel, &gui->loadPanel, &gui->settingPanel,
          &gui->quitPanel, &gui->purchaseWarning, &gui->ModeSelectBtn, &gui->ModeWeatherSelectBtn,
          &gui->levelselectedBtn, &gui->CoinsSound})
        EXPECT_FALSE((*hidden)->active_self()) << (*hidden)->path();
    EXPECT_TRUE(gui->modesglow->active_self());
    EXPECT_TRUE(gui->modesWeatherGlow->active_self());
    EXPECT_TRUE(gui->mute->active_self());
    EXPECT_FALSE(gui->sound->active_self());
    for (auto& lock : gui->locks)
        EXPECT_TRUE(lock->active_self());
}

// The menu's layout in each of its states: every visible button can be
// pressed (nothing covers its centre) and none lies under a banner that the
// state shows.
TEST_F(MainMenuSceneTest, EveryStateKeepsItsButtonsPressableAndClearOfItsBanners) {
    // SetUp() runs no frames in this fixture, so the layout test lets the scene run in by itself.
    run(30);
    const std::vector<BannerSlot> top{kSmallTL, kSmallTR};
    // The settings and quit dialogs are checked against a large banner at the bottom right as well
    // as the two small ones at the top.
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
    // Has to be stored before unlockLevels() is called for that call to find it.
    store.set_int("LevelPlayed", 49);
    gui->unlockLevels();
    gui->selectLevel(1);
    check_state("level, all open", top);
}

// The settings and quit dialogs bring the large bottom-right banner: the
// whole dialog, not only its buttons, lies clear of it and of the top ones.
TEST_F(MainMenuSceneTest, TheDialogsLieClearOfTheBannersTheyBring) {
    run(30);
    gui->CloseRewardPanel();
    // Each dialog opened and closed through the handlers its buttons call
    // (lambdas, not member pointers: GCC 12's sanitizers misread a call
    // through a member-function pointer taken from such a table).
    struct Dialog {
        const char* name;
        std::function<void(GuiManager&)> open, close;
        std::function<ObjRef&(GuiManager&)> panel;
    };
    const Dialog dialogs[] = {
        {"settings", [](GuiManager& g) { g.openSetting(); },
         [](GuiManager& g) { g.closeSetting(); },
         [](GuiManager& g) -> ObjRef& { return g.settingPanel; }},
        {"quit", [](GuiManager& g) { g.quit(); }, [](GuiManager& g) { g.closeQuit(); },
         [](GuiManager& g) -> ObjRef& { return g.quitPanel; }}};
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        d.open(*gui);
        world.settle();
        SceneObject& panel = *d.panel(*gui);
        ASSERT_TRUE(panel.active_in_hierarchy());
        const ScreenRect r = *world.ui().screen_rect(panel);
        for (const BannerSlot& b : {kSmallTL, kSmallTR, kLargeBR})
            EXPECT_FALSE(under(r, b)) << "it lies under the banner at " << to_string(b.position);
        d.close(*gui);
    }
}

// The desktop's share sheet, with what the share button sends: it rises
// from the screen's bottom edge, as a phone's does, and its words keep
// inside its card and the preview.
TEST_F(MainMenuSceneTest, TheShareSheetStandsOnTheBottomEdgeWithItsWordsInside) {
    run(30);
    gui->CloseRewardPanel();
    const ShareBtn& share = *world.find_behaviour<ShareBtn>();
    ShareSheet::open(world, {.chooser_title = "Share Via",
                             .extras = {{DesktopAndroidBridge::kExtraSubject, share.subject},
                                        {DesktopAndroidBridge::kExtraText, share.body}}});
    run(30);
    SceneObject* card = world.find_path("/ShareSheetCanvas/ShareSheet/Card");
    ASSERT_NE(card, nullptr);
    const ScreenRect r = *world.ui().screen_rect(*card);
    EXPECT_GE(r.y + r.h, world.ui().screen_size().y) << "the sheet floats above the bottom edge";
    EXPECT_EQ(test::text_fit_faults(world, ui.fonts()), std::vector<std::string>{});
}

}  // namespace
}  // namespace vm::content
