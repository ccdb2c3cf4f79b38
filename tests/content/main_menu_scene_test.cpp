#include "content/main_menu_scene.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menu/gui_manager.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm::content {
namespace {

struct MainMenuSceneTest : test::SceneTest {
    test::MemoryPrefStore store;
    HeadlessPlatform platform;
    GuiManager* gui = nullptr;

    void SetUp() override {
        world.set_services({&store, &platform});
        load(build_main_menu);
        gui = world.find_behaviour<GuiManager>();
        ASSERT_NE(gui, nullptr);
    }
};

TEST_F(MainMenuSceneTest, CountsFiftyLevelsFromFortyNineLocksWhenItWakes) {
    EXPECT_EQ(gui->levels.size(), 50);
    EXPECT_EQ(gui->locks.size(), 49);
    EXPECT_EQ(GuiManager::totalLevel, 50);
    EXPECT_TRUE(GuiManager::instance.exists());
    EXPECT_EQ(GuiManager::instance.get(), gui);
}

TEST_F(MainMenuSceneTest, LevelButtonAtIndexIPassesIPlusOne) {
    for (int i = 0; i < gui->levels.size(); ++i) {
        const auto& bindings = gui->levels[i]->get<Button>().on_click.bindings();
        ASSERT_EQ(bindings.size(), 1u) << "level " << i + 1;
        EXPECT_EQ(bindings[0].operation, "selectLevel");
        EXPECT_EQ(bindings[0].argument, i + 1);
    }
}

TEST_F(MainMenuSceneTest, EveryObjectFieldIsWiredWithTheComponentsTheCodeUses) {
    for (const Field& f : gui->class_info().fields()) {
        FieldAccess access = f.access(f.is_static ? nullptr : gui);
        if (auto* ref = access.as<ObjRef>()) {
            EXPECT_TRUE(ref->alive()) << f.name;
        } else if (auto* array = access.as<ObjArray>()) {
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

TEST_F(MainMenuSceneTest, OpensOnTheRewardPanelWithTheCodeOpenedPanelsHidden) {
    EXPECT_TRUE(gui->RewardPanel->active_in_hierarchy());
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

}  // namespace
}  // namespace vm::content
