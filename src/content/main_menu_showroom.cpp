// The menu scene's 3D view: the bus depot at dusk, its mood set by
// ChangeSkybox, the four buses on a turntable that `rotate` spins, the
// fixed view behind the main panel and the garage's orbit camera.
#include <string>

#include "content/bus_model.h"
#include "content/bus_table.h"
#include "content/main_menu_scene.h"
#include "content/material_kit.h"
#include "content/mesh_pieces.h"
#include "content/scene_kit.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "menu/gui_manager.h"
#include "scenery/change_skybox.h"
#include "scenery/rg_rotate_around.h"
#include "scenery/rotate.h"

namespace vm::content::menu_parts {

namespace {

// The turntable's middle, where the bus on show stands (metres).
const Vec3 kStand{0, 0, 0};
constexpr float kTurntableRadius = 8;  // room for the longest bus
// The garage's camera circles 17 m out; the yard's lamps and parked buses
// stand a few metres beyond it, so that it never passes through one.
constexpr float kLampRing = 22;       // metres from the turntable's middle
constexpr float kFirstBay = 20;       // metres east of it: the first bay's line
constexpr float kTurntableSpeed = 8;  // degrees per second
// The spinner's z axis points up, so that `rotate` (which turns about z)
// turns the table about the vertical; the table under it is stood upright again.
constexpr float kUpright = 90;

// The depot's yard round the turntable: the hall behind it with its doors
// open, buses parked along one side, lamps, a fence, and the town beyond.
void build_depot(Scene& scene) {
    const auto slabs =
        patterned_material("YardSlabs", Color::from_bytes(128, 128, 130, 255), Pattern::Pavement,
                           Color::from_bytes(96, 96, 100, 255), {3, 3});
    const auto brick =
        patterned_material("HallBrick", Color::from_bytes(150, 78, 58, 255), Pattern::Brick,
                           Color::from_bytes(190, 180, 165, 255), {0.6f, 0.25f});
    const auto paint = make_material("YardPaint", Color::from_bytes(236, 232, 220, 255));
    const auto dark = make_material("HallInside", Color::from_bytes(40, 42, 48, 255));
    const auto steel = make_material("Steel", Color::from_bytes(70, 74, 82, 255));
    const auto roof = make_material("HallRoof", Color::from_bytes(84, 88, 96, 255));
    const auto lamp = glowing_material("YardLamp", Color::from_bytes(255, 226, 160, 255));
    const auto blocks =
        patterned_material("Town", Color::from_bytes(104, 96, 120, 255), Pattern::WindowFacade,
                           Color::from_bytes(44, 50, 70, 255), {3.5f, 3.4f}, 0.55f,
                           Color::from_bytes(255, 210, 140, 255));

    MeshPieces p;
    p.add("Yard", slabs, make_plane_mesh({120, 120}, {10, 10}), placed({0, 0, 0}));
    // Bays painted on the yard, and the hall 26 m behind the turntable.
    for (int i = 0; i < 6; ++i)
        p.add("Paint", paint, make_box_mesh({0.15f, 0.02f, 14}),
              placed({kFirstBay + 4.0f * static_cast<float>(i), 0.01f, 6}));
    p.add("Hall", brick, make_box_mesh({56, 12, 1}), placed({0, 6, -26}));
    p.add("Hall", brick, make_box_mesh({1, 12, 24}), placed({-28, 6, -14}));
    for (int i = 0; i < 4; ++i) {
        const float x = -18 + 12 * static_cast<float>(i);
        p.add("Inside", dark, make_box_mesh({8, 5.6f, 0.1f}), placed({x, 2.8f, -25.45f}));
        p.add("Steel", steel, make_box_mesh({8.6f, 0.4f, 0.3f}), placed({x, 5.8f, -25.4f}));
        p.add("Lamps", lamp, make_box_mesh({1.2f, 0.2f, 0.4f}), placed({x, 6.4f, -25.2f}));
    }
    p.add("Roof", roof, make_box_mesh({57, 0.6f, 14}), placed({0, 12.2f, -32}));
    // Lamp posts round the yard.
    for (float a = 45; a < 360; a += 90) {
        const Vec3 at = angle_axis(a, {0, 1, 0}) * Vec3{0, 0, kLampRing};
        p.add("Steel", steel, make_cylinder_mesh(0.12f, 0.1f, 7, 8), placed(at + Vec3{0, 3.5f, 0}));
        p.add("Lamps", lamp, make_box_mesh({0.8f, 0.15f, 0.4f}), placed(at + Vec3{0, 7, 0}));
    }
    // A fence along the yard's edge, and the town's blocks beyond it.
    for (float x = -58; x <= 58; x += 4)
        p.add("Steel", steel, make_box_mesh({0.1f, 2, 0.1f}), placed({x, 1, 45}));
    p.add("Steel", steel, make_box_mesh({116, 0.1f, 0.1f}), placed({0, 1.9f, 45}));
    const float heights[] = {22, 34, 18, 40, 26, 20, 30, 16, 36, 24, 28, 19};
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i) + 10;
        const Vec3 at = angle_axis(a, {0, 1, 0}) * Vec3{0, 0, 85};
        p.add("Town", blocks, make_box_mesh({18, heights[i], 14}),
              placed(at + Vec3{0, heights[i] / 2, 0}, {0, a, 0}));
    }
    auto& depot = scene.create("Depot");
    for (SceneObject* o : p.build(depot))
        o->get<MeshRenderer>().is_static = true;

    // The buses parked in their bays, in the fleet's colours.
    const auto& fleet = BusTable::shipped().buses;
    for (std::size_t i = 0; i < 3; ++i) {
        auto& bay = depot.create_child("Parked" + std::to_string(i + 1));
        bay.transform().set_position({kFirstBay + 2 + 4.0f * static_cast<float>(i), 0, 6});
        bay.transform().set_euler_angles({0, 180, 0});
        build_bus_model(bay, fleet[i]);
    }
    // The yard's lamps light the turntable once the evening comes.
    for (float a = 45; a < 360; a += 180) {
        auto& light = depot.create_child("YardLight");
        light.transform().set_position(angle_axis(a, {0, 1, 0}) * Vec3{0, 6.8f, kLampRing});
        auto& l = light.add<Light>();
        l.type = LightType::Point;
        l.color = Color::from_bytes(255, 220, 170, 255);
        l.range = 33;
        l.intensity = 0.8f;
    }
}

// The bus models, one per entry and by bus index, on the turntable.
void build_turntable(Scene& scene, GuiManager& gui) {
    auto& spinner = scene.create("Turntable");
    spinner.transform().set_position(kStand);
    spinner.transform().set_euler_angles({-kUpright, 0, 0});
    spinner.add<scenery::rotate>().turnSpeed = kTurntableSpeed;
    auto& table = spinner.create_child("Table");
    table.transform().set_local_euler_angles({kUpright, 0, 0});
    auto& disc = table.create_child("Disc");
    disc.transform().set_local_position({0, 0.05f, 0});
    auto& deck = disc.add<MeshRenderer>();
    deck.mesh = make_cylinder_mesh(kTurntableRadius, kTurntableRadius, 0.1f, 48);
    deck.material = make_material("TurntableDeck", Color::from_bytes(58, 60, 66, 255));
    auto& rim = table.create_child("Rim");
    rim.transform().set_local_position({0, 0.04f, 0});
    auto& ring = rim.add<MeshRenderer>();
    ring.mesh = make_cylinder_mesh(kTurntableRadius + 0.35f, kTurntableRadius + 0.35f, 0.08f, 48);
    ring.material = make_material("TurntableRim", Color::from_bytes(214, 170, 60, 255));
    auto& stand = table.create_child("BusStand");
    const auto& buses = BusTable::shipped().buses;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const BusModel model = build_bus_model(stand, buses[i]);
        gui.Train.push_back(model.root->handle());
    }
    // The main panel shows the third bus; the garage shows one bus at a time.
    for (int i = 0; i < gui.Train.size(); ++i)
        gui.Train[i]->set_active(i == GuiManager::kMainPanelBus);
}

void build_mood(Scene& scene) {
    auto& sun = scene.create("Sun");
    sun.add<Light>().intensity = 1.1f;
    sun.transform().set_euler_angles({25, -40, 0});
    auto& mood = scene.create("Mood");
    auto& sky = mood.add<scenery::ChangeSkybox>();
    sky.skybox1 = make_material("EveningSky", Color::from_bytes(62, 52, 110, 255),
                                Color::from_bytes(250, 160, 96, 255), true);
    sky.evening = true;
    sky.directionLight = sun.handle();
}

}  // namespace

void build_showroom(Scene& scene, GuiManager& gui) {
    build_mood(scene);
    build_depot(scene);
    build_turntable(scene, gui);

    // The fixed view behind the main panel.
    auto& menu_cam = scene.create("MenuCam");
    menu_cam.add<Camera>().depth = 0;
    menu_cam.transform().set_position({10, 4, 12});
    menu_cam.transform().look_at(kStand + Vec3(-1, 1.2f, 0));
}

SceneObject& build_garage_cam(Scene& scene, GuiManager& gui) {
    auto& cam = scene.create("GarageCam");
    cam.add<Camera>().depth = 1;
    // It opens on the bus's front, from its left and a little above.
    cam.transform().set_euler_angles({12, 215, 0});
    auto& orbit = cam.add<scenery::RG_RotateAround>();
    // The orbit's centre: the middle of the bus on show, on the turntable's axis.
    auto& focus = scene.create("GarageFocus");
    // Below the bus's middle, so that the bus stands above the garage's buttons.
    focus.transform().set_position(kStand + Vec3(0, 0.5f, 0));
    orbit.target = focus.handle();
    orbit.distance = 14.5f;
    orbit.xSpeed = 250;
    orbit.ySpeed = 120;
    orbit.yMinLimit = 5;
    orbit.yMaxLimit = 40;
    // 250 x 1 x 0.02 = 5 degrees a second while nobody drags; the
    // turntable turns the bus as well.
    orbit.rotationSpeed = 1;
    gui.GarageCam = cam.handle();
    cam.set_active(false);
    return cam;
}

}  // namespace vm::content::menu_parts
