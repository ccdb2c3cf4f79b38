// The splash as the player first meets it: the title's card clear of the
// screen's sides (a rounded panel cut off by them looks unfinished), and the
// words, the title, its line and the loading chip, read at their own size,
// inside what they sit on.
#include "content/splash_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/headless_platform.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"
#include "support/text_fit.h"

namespace vm::content {
namespace {

struct SplashSceneTest : test::SceneTest {
    test::MemoryPrefStore store;
    HeadlessPlatform platform;
    UiRenderer ui;  // the game's fonts, for laying the texts out
    void SetUp() override {
        world.set_services({&store, &platform});
        load(build_splash);
    }
};

TEST_F(SplashSceneTest, ItsWordsFitWhereTheySitAtEveryWindowShape) {
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1600, 720}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        world.ui().set_screen_size(size);
        run(2);
        const ScreenRect band =
            *world.ui().screen_rect(*world.find_path("/SplashCanvas/TitleBand"));
        const float margin = 16 * world.ui().canvas_scale();
        EXPECT_GE(band.x, margin);
        EXPECT_LE(band.x + band.w, size.x - margin);
        EXPECT_EQ(test::text_fit_faults(world, ui.fonts()), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vm::content
