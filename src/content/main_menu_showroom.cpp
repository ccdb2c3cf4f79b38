// The menu scene's 3D view: the bus depot at dusk, its mood set by
// ChangeSkybox, the four buses on a turntable that `rotate` spins, the
// fixed view behind the main panel and the garage's orbit camera.
#include <string>

#include "content/bus_model.h"
#include "content/bus_table.h"
#include "content/main_menu_scene.h"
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
constexpr float kTurntableSpeed = 12;  // degrees per second
// The spinner's z axis points up, so that `rotate` (which turns about z)
// turns the table about the vertical; the table under it is stood upright again.
constexpr float kUpright = 90;

void build_depot(Scene& scene) {
    auto concrete = make_material("DepotConcrete", Color::from_bytes(120, 122, 126, 255));
    auto wall = make_material("DepotWall", Color::from_bytes(150, 92, 70, 255));
    auto door = make_material("DepotDoor", Color::from_bytes(62, 70, 82, 255));
    auto trim = make_material("DepotTrim", Color::from_bytes(230, 225, 210, 255));
    auto far = make_material("Skyline", Color::from_bytes(70, 64, 92, 255));
    auto& depot = scene.create("Depot");
    make_box(&depot, scene, "Floor", {0, -0.05f, 0}, {80, 0.1f, 80}, concrete, false);
    // The depot hall behind the turntable, its doors open onto the yard.
    make_box(&depot, scene, "BackWall", {0, 5, 22}, {46, 10, 1}, wall, false);
    for (int i = 0; i < 4; ++i) {
        const float x = -15 + 10 * static_cast<float>(i);
        make_box(&depot, scene, "HallDoor" + std::to_string(i + 1), {x, 2.6f, 21.4f},
                 {7, 5.2f, 0.2f}, door, false);
    }
    make_box(&depot, scene, "Cornice", {0, 10.2f, 21.4f}, {47, 0.5f, 1.6f}, trim, false);
    make_box(&depot, scene, "SideWall", {-23, 5, 12}, {1, 10, 21}, wall, false);
    // Town blocks beyond the yard, against the evening sky.
    const float heights[] = {18, 26, 14, 32, 22, 16, 28};
    for (int i = 0; i < 7; ++i) {
        const float x = -60 + 20 * static_cast<float>(i);
        make_box(&depot, scene, "Block" + std::to_string(i + 1), {x, heights[i] / 2, 60},
                 {16, heights[i], 12}, far, false);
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
    focus.transform().set_position(kStand + Vec3(0, 0.9f, 0));
    orbit.target = focus.handle();
    orbit.distance = 17;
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
