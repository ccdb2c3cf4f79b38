#include "content/splash_scene.h"

#include "content/scene_kit.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "menu/splash_loading.h"
#include "services/ads_manager.h"

namespace vm::content {

void build_splash(Scene& scene) {
    scene.render_settings().sky =
        make_material("SplashSky", {0.04f, 0.06f, 0.12f, 1}, {0.1f, 0.14f, 0.25f, 1});
    scene.create("SplashCam").add<Camera>();

    auto& ads = scene.create("AdsManager");
    ads.add<Ads_Manager>().set_enabled(false);

    auto& loader = scene.create("SplashLoader");
    loader.add<splashLoading>().ads = ads.handle();

    auto& canvas = make_canvas(scene, "SplashCanvas");
    auto& panel = make_panel(canvas, "Backdrop", {0.04f, 0.06f, 0.12f, 1});
    make_text(panel, "Title", {anchor::kCenter, {800, 120}, {0, -40}}, "VELOMARCH", 96);
    make_text(panel, "Subtitle", {anchor::kCenter, {800, 50}, {0, 50}}, "City bus driver", 32)
        .get<Text>()
        .color = {0.95f, 0.75f, 0.2f, 1};
    make_text(panel, "Loading", {anchor::kBottom, {600, 40}, {0, -60}}, "Loading...", 26);
}

}  // namespace vm::content
