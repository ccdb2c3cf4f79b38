/*
 * Turns one LevelData into scene objects under the level's root, once. The street, block and prop
 * builders only gather meshes, boxes and lamps in a shared LevelGeometry, from which the objects
 * are made afterwards; the finish line, the obstacles and the level's life go straight into the
 * scene. The clips load on another thread meanwhile and are waited for before the cut-scenes and
 * timed sounds look them up. The street lamps end up switched off, in the hands of NightLights.
 */
#include "content/city/level_builder.h"

#include <future>
#include <string>
#include <vector>

#include "content/city/block_builder.h"
#include "content/city/city_sounds.h"
#include "content/city/lamp_lights.h"
#include "content/city/level_geometry.h"
#include "content/city/level_life.h"
#include "content/city/models.h"
#include "content/city/night_lights.h"
#include "content/city/street_builder.h"
#include "driving/tags.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/volume.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/drive_route.h"
#include "engine/vehicle/sight_blockers.h"

namespace vm::content {

namespace {

void place(SceneObject& o, const Vec3& position, float yaw) {
    o.transform().set_local_position(position);
    o.transform().set_local_euler_angles({0, yaw, 0});
}

void build_finish(SceneObject& root, const LevelData& level) {
    auto& finish = root.create_child("FinishLine");
    finish.set_tag(std::string(tag::kFinishLine));
    place(finish, level.finish.position, level.finish.yaw);
    auto& volume = finish.add<BoxVolume>();
    volume.size = level.finish.size;
    volume.is_trigger = true;
}

void build_obstacles(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child("Obstacles");
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleData& data = level.obstacles[i];
        const BoxData& box = data.box;
        auto& o = group.create_child("Obstacle" + std::to_string(i));
        o.set_tag(std::string(tag::kGameOver));
        place(o, box.position, box.yaw);
        auto& trigger = o.add<BoxVolume>();
        trigger.size = box.size;
        trigger.is_trigger = true;
        // What stops the bus sits a little inside the trigger.
        auto& block = o.create_child("Block").add<BoxVolume>();
        // Only x and z shrink: with an inset of 0.05 m, a box 2 m wide and 1 m high gets a block
        // 1.9 m wide and still 1 m high.
        block.size = box.size - Vec3{2 * kObstacleInset, 0, 2 * kObstacleInset};
        auto& model = o.create_child("Model");
        // The box is placed by its centre, so the model drops by half the height to stand on the
        // box's underside.
        model.transform().set_local_position({0, -box.size.y / 2, 0});
        // The seed depends only on the obstacle's index and the level's number, so it is the same
        // at each build: obstacle 2 of level 3 gets 15841.
        attach(model,
               obstacle_model(data.kind, box.size,
                              static_cast<std::uint32_t>(i * 7919 + level.number)),
               true);
    }
}

void build_solids(SceneObject& root, const LevelGeometry& geometry) {
    auto& group = root.create_child("Solids");
    for (std::size_t i = 0; i < geometry.solids.size(); ++i) {
        const SolidBox& s = geometry.solids[i];
        auto& o = group.create_child("Solid" + std::to_string(i));
        place(o, s.centre, s.yaw);
        // Not marked as a trigger, unlike the finish line, since it has to stop the bus.
        o.add<BoxVolume>().size = s.size;
    }
}

// One object for the level's boxes that hide the bus from the cameras.
void build_sight_blockers(SceneObject& root, const LevelGeometry& geometry) {
    auto& blockers = root.create_child("SightBlockers").add<SightBlockers>();
    for (const SolidBox& s : geometry.sight)
        blockers.boxes.push_back({s.centre, s.yaw, s.size});
}

}  // namespace

const ClassInfo& LevelBuilder::static_class_info() {
    static const ClassInfo info = ClassInfo::define<LevelBuilder>("LevelBuilder")
                                      .op("build", &LevelBuilder::build)
                                      .field("night", &LevelBuilder::night)
                                      .build();
    return info;
}

void LevelBuilder::build() {
    // Without a level nothing is marked as built, so a later call can still build once `level` is
    // set.
    if (built_ || !level) return;
    built_ = true;
    SceneObject& root = object();
    const LevelData& data = *level;
    // Its own sounds made together beside the streets, before its life asks for them.
    const std::vector<std::string_view> clip_names = level_clips(data);
    // The task reads `clip_names` by reference, so the vector must outlive it: it is declared
    // first, and a future from std::async waits for its task when destroyed, even if the building
    // throws.
    auto sounds = std::async(std::launch::async, [&] { clips::preload(clip_names); });

    root.create_child("Route").add<DriveRoute>().points = data.route;
    build_finish(root, data);
    build_obstacles(root, data);

    LevelGeometry geometry;
    build_streets(data, geometry);
    build_rails_and_bridges(data, geometry);
    build_water(data, geometry);
    for (const BlockData& block : data.blocks)
        build_block(block, geometry);
    for (const PropData& prop : data.props)
        add_prop(prop, geometry);
    add_bus_stop(data.bus_stop, geometry);
    triangles_ = geometry.meshes.triangle_count();
    geometry.meshes.emit(root.create_child("Town"));
    build_solids(root, geometry);
    build_sight_blockers(root, geometry);
    SceneObject& lamps = build_lamp_lights(root, geometry.lamps, "StreetLamps");
    // Lit only at night (NightLights).
    lamps.set_active(false);

    // Waits for the clips and rethrows here anything their loading threw; the train cues and level
    // sounds below fetch theirs by name.
    sounds.get();
    build_cut_scenes(root, data);
    build_animated(root, data);
    build_walkers(root, data);
    build_movers(root, data);
    build_level_sounds(root, data);

    auto& lights = root.add<NightLights>();
    lights.night = night;
    lights.lamps = lamps.handle();
}

}  // namespace vm::content
