// The buses of the driving scene, one per entry of the bus table (inactive
// as authored: the level set-up shows the chosen one), and its cameras.

#include <string>

#include "content/bus_model.h"
#include "content/bus_physics.h"
#include "content/gameplay_parts.h"
#include "content/scene_kit.h"
#include "driving/camera_change.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/volume.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/sight_keeper.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::content {

namespace {

// A camera of the bus at `position` (bus space, metres) looking at `target`.
ObjRef add_camera(SceneObject& bus, std::string name, const Vec3& position, const Vec3& target) {
    auto& o = bus.create_child(std::move(name));
    o.transform().set_local_position(position);
    o.transform().set_local_rotation(look_rotation(target - position));
    o.add<Camera>().depth = 1;
    o.set_active(false);
    return o.handle();
}

struct BusCameras {
    ObjRef first, second, third;
};

BusCameras build_bus(SceneObject& root, const BusData& data, int b, GamePlayParts& parts,
                     AudioClipRef engine) {
    const BusModel model = build_bus_model(root, data);
    SceneObject& bus = *model.root;
    // The soft shadow under it (its origin is on the ground).
    bus.add<BlobShadow>().size = bus_shadow(data);
    VehicleController& vehicle = add_bus_physics(bus, data);
    parts.vehicles[b] = &vehicle;
    for (SceneObject* pivot : model.steer_pivots)
        vehicle.steer_pivots.push_back(pivot->handle());
    for (SceneObject* wheel : model.wheels)
        vehicle.wheels.push_back(wheel->handle());
    vehicle.steering_column = model.steering_column->handle();
    vehicle.speed_needle = model.speed_needle->handle();
    vehicle.standing_lamp = model.door_lamp->handle();

    auto& collision = bus.add<PlayerCollision>();
    parts.collisions[b] = &collision;
    // The hull that obstacles and walls stop (add_bus_physics); the trigger
    // of the same box is the one the bus's trigger responses read.
    const BusHull hull = bus_hull(data);
    auto& trigger = bus.create_child("BodyTrigger");
    auto& volume = trigger.add<BoxVolume>();
    volume.center = hull.centre;
    volume.size = hull.size;
    volume.is_trigger = true;
    collision.Bus_Body_Trigger = trigger.handle();

    auto& engine_sound = make_sound(bus, "EngineSound", std::move(engine), true);
    engine_sound.set_active(true);
    vehicle.engine_sound = engine_sound.handle();

    parts.cameras->BusBody.push_back(model.roof->handle());
    for (SceneObject* o : model.outside)
        parts.dashboard->mesh.push_back(o->handle());
    parts.dashboard->dashboard.push_back(model.cabin->handle());

    // The first fixed camera stands off the front corner on the kerb side,
    // the second rides above the wind screen looking down the road, the
    // third looks down on the bus from behind and above.
    const float l = data.body.length;
    const float h = data.body.height;
    const Vec3 middle{0, h / 2, 0};
    BusCameras cams;
    cams.first =
        add_camera(bus, "CamKerb", {data.body.width / 2 + 4.5f, 2.6f, l / 2 + 3.5f}, middle);
    // Over the pavement: a lamp post or a street tree's crown may stand
    // between it and the bus.
    cams.first->add<SightKeeper>().aim = middle;
    cams.second = add_camera(bus, "CamRoof", {0, h + 0.6f, l / 2 - 0.5f}, {0, 1.2f, l / 2 + 25});
    cams.third = add_camera(bus, "CamAbove", {0, h + 18, -l / 2 - 8}, {0, 0, l / 4});

    bus.set_active(false);
    parts.levels->players.push_back(bus.handle());
    return cams;
}

}  // namespace

void build_buses(Scene& scene, const BusTable& table, GamePlayParts& parts) {
    auto& root = scene.create("Buses");
    AudioClipRef engine = clips::engine_loop();
    BusCameras cams[kBusCount];
    for (int b = 0; b < kBusCount; ++b)
        cams[b] = build_bus(root, table.buses[static_cast<std::size_t>(b)], b, parts, engine);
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
    auto& main = chase.create_child("MainCamera");
    main.add<Camera>().depth = 0;
    parts.game->VehicleCamera = chase.handle();
    cameras.VehicleMainCamera = chase.handle();

    // A fixed view over the town for the cut-scenes.
    auto& anim = scene.create("AnimCamera");
    anim.transform().set_local_position({0, 12, 0});
    anim.transform().set_local_euler_angles({35, 0, 0});
    anim.add<Camera>().depth = 5;
    anim.set_active(false);
    cameras.AnimCam = anim.handle();
}

}  // namespace vm::content
