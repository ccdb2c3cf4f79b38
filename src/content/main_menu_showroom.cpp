// The menu scene's 3D view: the bus depot (depot.h) in the evening mood
// that ChangeSkybox sets, the four buses on a turntable that `rotate` spins,
// the fixed view behind the main panel and the garage's orbit camera.
#include <string>

#include "content/bus_model.h"
#include "content/bus_table.h"
#include "content/depot.h"
#include "content/depot_parts.h"
#include "content/main_menu_scene.h"
#include "content/material_kit.h"
#include "content/mesh_pieces.h"
#include "content/scene_kit.h"
#include "engine/core/scene.h"
#include "engine/render/blob_shadow.h"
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
constexpr float kTurntableSpeed = 8;   // degrees per second
// The spinner's z axis points up, so that `rotate` (which turns about z)
// turns the table about the vertical; the table under it is stood upright again.
constexpr float kUpright = 90;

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
    deck.material = depot::Materials::get().deck;
    auto& rim = table.create_child("Rim");
    rim.transform().set_local_position({0, 0.04f, 0});
    auto& ring = rim.add<MeshRenderer>();
    ring.mesh = make_cylinder_mesh(kTurntableRadius + 0.35f, kTurntableRadius + 0.35f, 0.08f, 48);
    ring.material = depot::Materials::get().hazard;
    auto& stand = table.create_child("BusStand");
    // On the deck's top, not sunk into it.
    stand.transform().set_local_position({0, 0.1f, 0});
    const auto& buses = BusTable::shipped().buses;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const BusModel model = build_bus_model(stand, buses[i]);
        model.root->add<BlobShadow>().size = bus_shadow(buses[i]);
        gui.Train.push_back(model.root->handle());
    }
    // The main panel shows the third bus; the garage shows one bus at a time.
    for (int i = 0; i < gui.Train.size(); ++i)
        gui.Train[i]->set_active(i == GuiManager::kMainPanelBus);
}

void build_mood(Scene& scene) {
    auto& sun = scene.create("Sun");
    // Low enough for the lamps and lit windows to tell in the evening.
    sun.add<Light>().intensity = 0.85f;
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
