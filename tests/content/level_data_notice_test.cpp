// A level file that cannot be used at run time: the driving scene still
// loads, says what is wrong on screen, and leads back to the menu, so the
// menu's loading panel ends instead of waiting for a scene that never comes.
#include "content/level_data_notice.h"

#include <gtest/gtest.h>

#include "content/gameplay_scene.h"
#include "content/level_table.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "progress/scene_names.h"
#include "support/scene_test.h"

namespace vm::content {
namespace {

struct LevelDataNoticeTest : test::SceneTest {
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    ScopedLogSink scope{log};
    const ShippedLevels bad{nullptr, "assets/levels.json: levels[3].start.yaw: expected a number"};

    void SetUp() override {
        world.scenes().register_scene(scene_name::kMainMenu, [](Scene& s) { s.create("Menu"); });
        world.scenes().register_scene(scene_name::kGamePlay,
                                      [this](Scene& s) { build_gameplay_scene(s, bad); });
        ASSERT_TRUE(world.load_immediately(scene_name::kMainMenu));
    }
};

TEST_F(LevelDataNoticeTest, TheLoadEndsInANoticeWithTheReasonAndAWayBackToTheMenu) {
    // As the menu's loading routine does it: held back until ready, then let in.
    auto load = world.scenes().load_async(scene_name::kGamePlay);
    load->set_allow_activation(false);
    run(2);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "the build did not fail";
    load->set_allow_activation(true);
    run(2);
    ASSERT_TRUE(load->is_done());
    EXPECT_EQ(world.scene().name(), scene_name::kGamePlay);
    SceneObject* reason = world.find_path("/LevelDataNotice/Panel/Reason");
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->get<Text>().text, bad.error);
    EXPECT_TRUE(reason->active_in_hierarchy());

    SceneObject* back = world.find_path("/LevelDataNotice/Panel/MenuBtn");
    ASSERT_NE(back, nullptr);
    const ScreenRect r = *world.ui().screen_rect(*back);
    world.ui().pointer_down(UiSystem::kMousePointer, r.center());
    run(1);
    world.ui().pointer_up(UiSystem::kMousePointer, r.center());
    run(3);
    EXPECT_EQ(world.scene().name(), scene_name::kMainMenu);
}

}  // namespace
}  // namespace vm::content
