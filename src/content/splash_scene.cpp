#include "content/splash_scene.h"

#include <string>

#include "content/bus_model.h"
#include "content/bus_table.h"
#include "content/material_kit.h"
#include "content/menu_palette.h"
#include "content/mesh_pieces.h"
#include "content/scene_kit.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pen.h"
#include "menu/splash_loading.h"
#include "scenery/camera_rotate.h"
#include "services/ads_manager.h"

namespace vm::content {

namespace {

// Where the bus waits at its stop; the camera circles this point (metres).
const Vec3 kStop{0, 0, 0};
constexpr float kPavement = 17;  // metres from the kerb to the houses' fronts

// A street at dusk: the road, its pavements, a row of houses on each side,
// a shelter and a bus waiting at the stop.
void build_street(Scene& scene) {
    const auto road = patterned_material("SplashRoad", Color::from_bytes(64, 66, 72, 255),
                                         Pattern::RoadMarkings, {0.92f, 0.92f, 0.86f, 1}, {8, 9});
    const auto pavement =
        patterned_material("SplashPavement", Color::from_bytes(150, 146, 138, 255),
                           Pattern::Pavement, Color::from_bytes(110, 106, 100, 255), {1.2f, 1.2f});
    const Color lit = Color::from_bytes(255, 214, 140, 255);
    const MaterialRef facades[] = {
        patterned_material("SplashBrick", Color::from_bytes(150, 86, 64, 255),
                           Pattern::WindowFacade, Color::from_bytes(40, 52, 70, 255), {3, 3.2f},
                           0.45f, lit),
        patterned_material("SplashStucco", Color::from_bytes(212, 196, 168, 255),
                           Pattern::WindowFacade, Color::from_bytes(40, 52, 70, 255), {3.5f, 3.2f},
                           0.35f, lit),
        patterned_material("SplashBlue", Color::from_bytes(96, 120, 150, 255),
                           Pattern::WindowFacade, Color::from_bytes(36, 46, 62, 255), {3, 3}, 0.5f,
                           lit),
    };
    const auto roof = make_material("SplashRoof", Color::from_bytes(70, 62, 64, 255));

    auto& street = scene.create("Street");
    MeshPieces pieces;
    pieces.add("Road", road, make_plane_mesh({8, 160}, {8, 8}), placed({0, 0.01f, 0}));
    // Wide pavements: the camera circles the bus 16 m out and never meets
    // a house.
    for (float side : {-1.0f, 1.0f})
        pieces.add("Pavement", pavement, make_box_mesh({kPavement, 0.15f, 160}),
                   placed({side * (4 + kPavement / 2), 0.075f, 0}));
    // Houses of a few heights and colours along both sides.
    const float heights[] = {12, 9.6f, 15, 9.6f, 12.8f, 18, 9.6f, 12};
    for (int i = 0; i < 8; ++i) {
        const float h = heights[i];
        const float z = -42 + 12 * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            const int kind = (i + (side > 0 ? 1 : 0)) % 3;
            const float x = side * (4 + kPavement + 6);
            pieces.add(std::string("Houses") + std::to_string(kind), facades[kind],
                       make_box_mesh({12, h, 11.5f}), placed({x, h / 2, z}));
            pieces.add("Roofs", roof, make_box_mesh({12.4f, 0.5f, 11.9f}),
                       placed({x, h + 0.25f, z}));
        }
    }
    for (SceneObject* o : pieces.build(street))
        o->get<MeshRenderer>().is_static = true;

    // The bus at its stop by the right-hand kerb, with the shelter behind it.
    const BusData& bus = BusTable::shipped().buses[1];
    auto& at_stop = scene.create("BusAtStop");
    at_stop.transform().set_position(kStop + Vec3{2.2f, 0, 0});
    build_bus_model(at_stop, bus);
    Material glass;
    glass.name = "ShelterGlass";
    glass.color = {0.6f, 0.75f, 0.85f, 0.35f};
    glass.blend = Blend::Transparent;
    glass.double_sided = true;
    const auto shelter_glass = make_material(std::move(glass));
    auto shelter_frame = make_material("ShelterFrame", Color::from_bytes(40, 44, 50, 255));
    MeshPieces shelter;
    shelter.add("Frame", shelter_frame, make_box_mesh({1.4f, 0.1f, 4}), placed({6.2f, 2.5f, 1}));
    shelter.add("Glass", shelter_glass, make_box_mesh({0.05f, 2.2f, 4}), placed({6.8f, 1.3f, 1}));
    shelter.build(scene.create("Shelter"));
}

}  // namespace

void build_splash(Scene& scene) {
    scene.render_settings().sky = make_material("SplashSky", Color::from_bytes(40, 40, 96, 255),
                                                Color::from_bytes(244, 150, 92, 255), true);
    scene.render_settings().ambient = Color::from_bytes(190, 170, 180, 255);
    auto& sun = scene.create("Sun");
    auto& light = sun.add<Light>();
    light.color = Color::from_bytes(255, 196, 150, 255);
    light.intensity = 0.9f;
    sun.transform().set_euler_angles({18, 120, 0});
    build_street(scene);

    // The camera circles the waiting bus while the game loads, looking at a
    // point over its roof, so that the bus stands below the title.
    auto& focus = scene.create("SplashFocus");
    focus.transform().set_position(kStop + Vec3{2.2f, 3.4f, 0});
    auto& cam = scene.create("SplashCam");
    cam.add<Camera>();
    cam.transform().set_position(kStop + Vec3{-7, 3.2f, 13});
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
