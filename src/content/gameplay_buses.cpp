// The four buses of the driving scene (inactive as authored: the level set-up
// shows the chosen one) and its cameras.

#include <string>

#include "content/gameplay_parts.h"
#include "content/scene_kit.h"
#include "driving/camera_change.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::content {

namespace {

// A city bus, metres: 2.55 wide, 3.2 tall, 12 long; origin on the ground
// under its centre, facing +z.
const Vec3 kBodySize{2.55f, 2.7f, 12};
constexpr float kBodyLift = 0.4f;
constexpr float kBusMass = 12000;  // kg

SceneObject& add_camera(SceneObject& o, const Vec3& position, const Vec3& euler, int depth) {
    o.transform().set_local_position(position);
    o.transform().set_local_euler_angles(euler);
    o.add<Camera>().depth = depth;
    return o;
}

struct BusCameras {
    ObjRef first, second, third;
};

BusCameras build_bus(SceneObject& root, int b, GamePlayParts& parts, AudioClipRef engine) {
    const Palette& p = Palette::get();
    auto& bus = root.create_child("Bus" + std::to_string(b));
    // The soft shadow under it (its origin is on the ground).
    bus.add<BlobShadow>().size = {kBodySize.x + 0.4f, kBodySize.z + 0.6f};
    auto& body = bus.add<RigidBody>();
    body.mass = kBusMass;
    body.set_freeze_rotation(true);
    parts.vehicles[b] = &bus.add<VehicleController>();
    auto& collision = bus.add<PlayerCollision>();
    parts.collisions[b] = &collision;

    // Child 0: the driver's cabin, seen only from a fixed camera; the
    // camera switcher hides it on the way back to the chase view.
    auto& cabin = make_unit_box(bus, "Cabin", {0, 1.4f, 4.6f}, 0, {2.3f, 1.6f, 2}, p.bus_detail);
    cabin.set_active(false);

    const float body_centre = kBodyLift + kBodySize.y / 2;
    auto& shell = make_unit_box(bus, "Body", {0, body_centre, 0}, 0, kBodySize, p.bus_body[b]);
    auto& roof = make_unit_box(bus, "Roof", {0, kBodyLift + kBodySize.y + 0.1f, 0}, 0,
                               {kBodySize.x - 0.1f, 0.2f, kBodySize.z - 0.6f}, p.bus_detail);
    parts.cameras->BusBody.push_back(shell.handle());
    parts.dashboard->mesh.push_back(shell.handle());
    parts.dashboard->mesh.push_back(roof.handle());

    auto& lights = bus.create_child(LevelManager::kBusLightsName);
    for (float side : {-0.9f, 0.9f}) {
        auto& lamp =
            make_unit_box(lights, side < 0 ? "HeadlampL" : "HeadlampR",
                          {side, 1.0f, kBodySize.z / 2 + 0.05f}, 0, {0.4f, 0.25f, 0.1f}, p.lamp);
        auto& light = lamp.add<Light>();
        light.type = LightType::Spot;
        light.color = Color::from_bytes(255, 240, 200, 255);
        light.range = 40;
        lamp.set_active(false);
    }

    // The hull that obstacles and walls stop; the trigger below, of the same
    // box, is the one the bus's trigger responses read.
    auto& hull = bus.add<BoxVolume>();
    hull.center = {0, body_centre, 0};
    hull.size = kBodySize;

    auto& trigger = bus.create_child("BodyTrigger");
    auto& volume = trigger.add<BoxVolume>();
    volume.center = {0, body_centre, 0};
    volume.size = kBodySize;
    volume.is_trigger = true;
    collision.Bus_Body_Trigger = trigger.handle();

    auto& engine_sound = make_sound(bus, "EngineSound", std::move(engine), true);
    engine_sound.set_active(true);
    parts.vehicles[b]->engine_sound = engine_sound.handle();

    auto& dashboard =
        make_unit_box(bus, "Dashboard", {0, 1.5f, 5.3f}, 0, {2.3f, 0.5f, 0.4f}, p.bus_detail);
    dashboard.set_active(false);
    parts.dashboard->dashboard.push_back(dashboard.handle());

    BusCameras cams;
    cams.first = add_camera(bus.create_child("CamSide"), {6, 3, 2}, {10, 250, 0}, 1).handle();
    cams.second = add_camera(bus.create_child("CamRear"), {0, 2.6f, 4.8f}, {8, 0, 0}, 1).handle();
    cams.third = add_camera(bus.create_child("CamTop"), {0, 25, -6}, {70, 0, 0}, 1).handle();
    for (const ObjRef& cam : {cams.first, cams.second, cams.third})
        cam->set_active(false);

    bus.set_active(false);
    parts.levels->players.push_back(bus.handle());
    return cams;
}

}  // namespace

void build_buses(Scene& scene, GamePlayParts& parts) {
    auto& root = scene.create("Buses");
    AudioClipRef engine = clips::engine_loop();
    BusCameras cams[kBusCount];
    for (int b = 0; b < kBusCount; ++b)
        cams[b] = build_bus(root, b, parts, engine);
    // Two fixed cameras per bus, then each bus's third camera.
    CameraChange& cameras = *parts.cameras;
    for (const BusCameras& c : cams) {
        cameras.Camera.push_back(c.first);
        cameras.Camera.push_back(c.second);
    }
    for (const BusCameras& c : cams)
        cameras.Camera.push_back(c.third);

    auto& chase = scene.create("VehicleCamera");
    chase.add<ChaseCamera>();
    add_camera(chase.create_child("MainCamera"), {0, 0, 0}, {0, 0, 0}, 0);
    parts.game->VehicleCamera = chase.handle();
    cameras.VehicleMainCamera = chase.handle();

    // A fixed view over the town for the cut-scenes.
    auto& anim = add_camera(scene.create("AnimCamera"), {0, 12, 0}, {35, 0, 0}, 5);
    anim.set_active(false);
    cameras.AnimCam = anim.handle();
}

}  // namespace vm::content
