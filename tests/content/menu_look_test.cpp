// The menu scenes' 3D look as the scenery behaviours give it: the splash's
// camera circling the bus at its stop, the menu's evening mood, and the
// buses on a turntable that turns them about the vertical without rolling.
#include <gtest/gtest.h>

#include "content/main_menu_scene.h"
#include "content/splash_scene.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/light.h"
#include "menu/gui_manager.h"
#include "scenery/change_skybox.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm::content {
namespace {

// Only the services are set up here; each test loads the scene it needs, the splash or the menu,
// after that.
struct MenuLookTest : test::SceneTest {
    test::MemoryPrefStore store;
    HeadlessPlatform platform;
    void SetUp() override { world.set_services({&store, &platform}); }
    SceneObject& find(const char* path) {
        SceneObject* o = world.scene().find_path(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return *o;
    }
};

// Heading about the vertical in degrees: 0 when facing +z, 90 when facing +x. The result lies
// between -180 and 180, so it jumps as the object turns through -z and differences have to be
// wrapped.
float heading(const SceneObject& o) {
    const Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(MenuLookTest, TheSplashCameraCirclesTheWaitingBusFacingIt) {
    load(build_splash);
    SceneObject& cam = find("/SplashCam");
    const Vec3 focus = find("/SplashFocus").transform().position();
    const Vec3 from = cam.transform().position();
    run(60);
    const Vec3 to = cam.transform().position();
    // Drops the height, so that radius and angle are measured in the horizontal plane around the
    // focus.
    auto flat = [&](Vec3 v) { return Vec3{v.x - focus.x, 0, v.z - focus.z}; };
    EXPECT_NEAR(glm::length(flat(to)), glm::length(flat(from)), 0.01f) << "round the bus";
    // The arc cosine gives the size of the angle without its sign, so the test accepts a turn
    // either way round.
    const float turned =
        glm::degrees(std::acos(glm::dot(glm::normalize(flat(from)), glm::normalize(flat(to)))));
    EXPECT_NEAR(turned, 20, 0.5f) << "20 degrees in a second";
    // A dot product above 0.999 means the camera looks within about 2.6 degrees of the focus,
    // height included.
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(focus - to)), 0.999f);
}

TEST_F(MenuLookTest, TheMenuWakesInTheEveningMood) {
    load(build_main_menu);
    const auto* mood = world.find_behaviour<scenery::ChangeSkybox>();
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(world.scene().render_settings().sky, mood->skybox1);
    EXPECT_EQ(world.scene().render_settings().ambient, scenery::ChangeSkybox::kEveningAmbient);
    EXPECT_EQ(mood->directionLight->get<Light>().color, scenery::ChangeSkybox::kEveningLight);
}

TEST_F(MenuLookTest, TheTurntableTurnsTheBusAboutTheVerticalWithoutRolling) {
    load(build_main_menu);
    GuiManager& gui = *world.find_behaviour<GuiManager>();
    SceneObject& bus = *gui.Train[GuiManager::kMainPanelBus];
    const float before = heading(bus);
    const Vec3 where = bus.transform().position();
    // Checked before the turn too, so a bus that is authored tilted isn't mistaken for one that
    // rolls.
    EXPECT_GT(glm::dot(bus.transform().rotation() * kWorldUp, kWorldUp), 0.9999f);
    run(120);
    EXPECT_GT(glm::dot(bus.transform().rotation() * kWorldUp, kWorldUp), 0.9999f) << "upright";
    // At 60 frames a second, 120 frames are 2 seconds, and 2 * 8 = 16 degrees. The remainder
    // removes the jump at 180: from 170 to -174 the raw difference is -344, which becomes 16.
    EXPECT_NEAR(std::abs(std::remainder(heading(bus) - before, 360.0f)), 16, 0.5f)
        << "8 degrees a second";
    EXPECT_LT(glm::length(bus.transform().position() - where), 1e-3f) << "on the spot";
}

}  // namespace
}  // namespace vm::content
