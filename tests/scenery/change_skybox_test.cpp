/*
 * Loads a small scene with a light, a rain object and a ChangeSkybox, then checks what its wake
 * did to the sky, the ambient colour, the light and the rain. The options are set inside the load
 * callback, so they are in place when the wake reads them.
 */
#include "scenery/change_skybox.h"

#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "support/log_checks.h"
#include "support/scene_test.h"

namespace vm::scenery {
namespace {

// Compared channel by channel with a tolerance, since the expected values are written to five
// decimals.
void expect_color(const Color& c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-5f);
    EXPECT_NEAR(c.g, g, 1e-5f);
    EXPECT_NEAR(c.b, b, 1e-5f);
    EXPECT_NEAR(c.a, a, 1e-5f);
}

struct ChangeSkyboxTest : test::SceneTest {
    MaterialRef sky = make_material("Sky_Evening", {0.9f, 0.5f, 0.3f, 1});
    SceneObject* rain = nullptr;
    SceneObject* sun = nullptr;
    ChangeSkybox* skybox = nullptr;

    // Unwired leaves the light reference unset. WithoutLight sets it, but to an object that has no
    // Light.
    enum class Sun { Wired, Unwired, WithoutLight };

    void build(bool evening, bool raining, bool rain_shown, Sun wiring = Sun::Wired) {
        load([&](Scene& s) {
            sun = &s.create("Directional Light");
            // A dark grey start makes a light the preset failed to recolour show up.
            if (wiring != Sun::WithoutLight) sun->add<Light>().color = {0.2f, 0.2f, 0.2f, 1};
            rain = &s.create("Rain");
            rain->set_active(rain_shown);
            skybox = &s.create("Sky").add<ChangeSkybox>();
            skybox->skybox1 = sky;
            skybox->rain = rain->handle();
            skybox->raining = raining;
            skybox->evening = evening;
            if (wiring != Sun::Unwired) skybox->directionLight = sun->handle();
        });
    }
    const RenderSettings& settings() { return world.scene().render_settings(); }
};

TEST_F(ChangeSkyboxTest, NeutralPresetIsWhiteAndLeavesTheRainAlone) {
    build(false, false, false);
    EXPECT_EQ(settings().sky, sky);
    expect_color(settings().ambient, 1, 1, 1, 1);
    expect_color(sun->get<Light>().color, 1, 1, 1, 1);
    EXPECT_FALSE(rain->active_self());
    EXPECT_EQ(ChangeSkybox::instance.get(), skybox);
}

TEST_F(ChangeSkyboxTest, EveningPresetKeepsAmbientAlphaZero) {
    build(true, false, false);
    // The ambient alpha is 0 while the light's is 1, so a shared alpha for both would fail here.
    expect_color(settings().ambient, 0.99216f, 0.91373f, 0.89412f, 0);
    expect_color(sun->get<Light>().color, 0.45490f, 0.45490f, 0.43922f, 1);
}

TEST_F(ChangeSkyboxTest, RainingShowsTheRainAndNeverHidesIt) {
    // The flag can only switch the rain on: hidden rain appears, and rain already shown stays.
    build(false, true, false);
    EXPECT_TRUE(rain->active_self());
    build(false, true, true);
    EXPECT_TRUE(rain->active_self());
}

TEST_F(ChangeSkyboxTest, MissingLightEndsTheWakeWithSkyAndAmbientAlreadySet) {
    for (Sun wiring : {Sun::Unwired, Sun::WithoutLight}) {
        auto sink = std::make_shared<MemorySink>();
        ScopedLogSink scoped(sink);
        build(true, true, false, wiring);
        EXPECT_EQ(settings().sky, sky);
        expect_color(settings().ambient, 0.99216f, 0.91373f, 0.89412f, 0);
        // Rain was asked for and still stays hidden, because the light is handled before it and
        // the wake ends there. The sky and ambient steps come earlier and keep their effect, and
        // nothing is reported.
        EXPECT_FALSE(rain->active_self());
        EXPECT_TRUE(test::reported(*sink).empty());
    }
}

}  // namespace
}  // namespace vm::scenery
