#include "content/splash_scene.h"

#include "content/menu_palette.h"
#include "content/scene_kit.h"
#include "content/splash_street.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pen.h"
#include "menu/splash_loading.h"
#include "scenery/camera_rotate.h"
#include "services/ads_manager.h"

namespace vm::content {

namespace {

// The bus waits at its stop by the right-hand kerb; the camera circles it
// (metres).
const Vec3 kStop{2.2f, 0, 0};
const Vec3 kFocus = kStop + Vec3{0, 3.4f, 0};
const Vec3 kCameraStart = kStop + Vec3{-9.2f, 3.2f, 13};
constexpr std::size_t kBusAtStop = 1;

}  // namespace

void build_splash(Scene& scene) {
    scene.render_settings().sky = make_material("SplashSky", Color::from_bytes(40, 40, 96, 255),
                                                Color::from_bytes(244, 150, 92, 255), true);
    scene.render_settings().ambient = Color::from_bytes(190, 170, 180, 255);
    auto& sun = scene.create("Sun");
    auto& light = sun.add<Light>();
    light.color = Color::from_bytes(255, 196, 150, 255);
    // Low: the lamps are lit and the windows light up as the day goes.
    light.intensity = 0.6f;
    sun.transform().set_euler_angles({18, 120, 0});
    const Vec3 out = kCameraStart - kFocus;
    build_splash_street(scene, kStop, kBusAtStop,
                        {{kFocus.x, 0, kFocus.z}, glm::length(Vec2{out.x, out.z}), kCameraStart.y});

    // The camera circles the waiting bus while the game loads, looking at a
    // point over its roof, so that the bus stands below the title.
    auto& focus = scene.create("SplashFocus");
    focus.transform().set_position(kFocus);
    auto& cam = scene.create("SplashCam");
    cam.add<Camera>();
    cam.transform().set_position(kCameraStart);
    cam.add<scenery::CameraRotate>().target = focus.handle();

    auto& ads = scene.create("AdsManager");
    ads.add<Ads_Manager>().set_enabled(false);

    auto& loader = scene.create("SplashLoader");
    loader.add<splashLoading>().ads = ads.handle();

    // The title on a card over the upper half of the moving street, clear
    // of the screen's sides (a band from edge to edge showed its rounded
    // ends cut off there).
    using namespace menu_palette;
    auto& canvas = make_canvas(scene, "SplashCanvas");
    auto& band = make_panel(canvas, "TitleBand", with_alpha(kBackdrop, 0.55f),
                            {anchor::kCenter, {860, 230}, {0, -120}});
    band.get<Image>().raycast_target = false;
    make_text(band, "Title", {anchor::kCenter, {780, 120}, {0, -25}}, "VELOMARCH", 96);
    make_text(band, "Subtitle", {anchor::kCenter, {780, 50}, {0, 60}}, "City bus driver", 32)
        .get<Text>()
        .color = kGold;
    // What the splash is waiting for, on a chip that the street cannot swallow.
    auto& loading = make_chip(canvas, "Loading", {anchor::kBottom, {240, 52}, {0, -60}});
    auto& spinner =
        make_icon(loading, "Spinner", {anchor::kLeft, {30, 30}, {34, 0}}, sprite::kSpinner, kGold);
    auto& turning = spinner.add<Animator>();
    turning.set_clip("Spin", motion::spin());
    turning.entry_state = "Spin";
    make_text(loading, "Text", {anchor::kCenter, {160, 44}, {16, 0}}, "Loading...", 24);
}

}  // namespace vm::content
