/*
 * Plays the splash scene in simulated time and checks its timetable: the ad manager is enabled at
 * 0.2 s and the menu loaded at 3.5 s. Each moment is bracketed by a check shortly before it and
 * one shortly after.
 */
#include "menu/splash_loading.h"

#include <gtest/gtest.h>

#include "content/splash_scene.h"
#include "engine/core/clock.h"
#include "menu/menu_fixture.h"

namespace vm {
namespace {

struct SplashTest : test::MenuTest {
    void SetUp() override {
        // The base set-up must run as well: it provides the store, platform and ad services, and
        // registers the MainMenu scene that the splash loads by name.
        MenuTest::SetUp();
        world.scenes().register_scene("Splash", content::build_splash);
    }
    Ads_Manager* manager() {
        SceneObject* o = world.find_path("/AdsManager");
        return o ? o->try_get<Ads_Manager>() : nullptr;
    }
};

TEST_F(SplashTest, EnablesTheAdManagerAtPointTwoAndLoadsTheMenuAtThreePointFive) {
    // A slowed clock left by an earlier scene must be reset by the splash, or its delays would
    // last twice as long.
    world.clock().set_time_scale(0.5f);
    ASSERT_TRUE(world.load_immediately("Splash"));
    EXPECT_EQ(world.clock().time_scale(), 1.0f);
    ASSERT_NE(manager(), nullptr);
    EXPECT_FALSE(manager()->enabled());
    EXPECT_TRUE(Ads_Manager::Instance.exists()) << "it wakes disabled and survives";
    // The waits add up to 9, 15, 207 and 213 frames, which is 0.15, 0.25, 3.45 and 3.55 s after
    // the load.
    wait(0.15);
    EXPECT_FALSE(manager()->enabled());
    wait(0.1);
    EXPECT_TRUE(manager()->enabled());
    EXPECT_TRUE(manager()->isAdInitialized);
    wait(3.2);
    EXPECT_EQ(world.scene().name(), "Splash");
    wait(0.1);
    EXPECT_EQ(world.scene().name(), "MainMenu");
    EXPECT_EQ(Ads_Manager::Instance.get(), manager()) << "the manager lives on in the menu";
}

TEST_F(SplashTest, TheMenuLoadsOnTimeWithoutAnAdManager) {
    world.scenes().register_scene("BareSplash", [](Scene& s) {
        // The wired object exists but has no Ads_Manager on it, so the enabling step finds nothing
        // and must not stop the later scene load.
        auto& ads = s.create("NoAds");
        s.create("Loader").add<splashLoading>().ads = ads.handle();
    });
    ASSERT_TRUE(world.load_immediately("BareSplash"));
    wait(3.55);
    EXPECT_EQ(world.scene().name(), "MainMenu");
    EXPECT_FALSE(Ads_Manager::Instance.exists());
}

}  // namespace
}  // namespace vm
