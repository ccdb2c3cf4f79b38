// The world of the driving scene: ground, walls, sky, lights and rain, and
// the fifty level roots, each with its start marker. A level's streets and
// town are built the first time its root is shown (LevelBuilder).

#include <memory>
#include <string>

#include "content/city/city_materials.h"
#include "content/city/cut_scene_camera.h"
#include "content/city/level_builder.h"
#include "content/gameplay_parts.h"
#include "content/scene_kit.h"
#include "driving/camera_change.h"
#include "driving/level_manager.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/volume.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rain_effect.h"

namespace vm::content {

namespace {

constexpr float kWallHeight = 14;

const Color kDayAmbient = Color::from_bytes(180, 185, 195, 255);

// A box with a shared mesh, its own material and a solid volume of its size.
SceneObject& make_solid_box(SceneObject& parent, std::string name, const Vec3& position, float yaw,
                            const Vec3& size, MaterialRef material) {
    auto& o = parent.create_child(std::move(name));
    o.transform().set_local_position(position);
    o.transform().set_local_euler_angles({0, yaw, 0});
    auto& r = o.add<MeshRenderer>();
    r.mesh = make_box_mesh(size);
    r.material = std::move(material);
    r.is_static = true;
    o.add<BoxVolume>().size = size;
    return o;
}

// The town's edge: walls in the colour of the haze at the horizon, so that
// they read as distance rather than as a wall.
void build_walls(SceneObject& parent, std::string name, MaterialRef material, bool shown) {
    auto& walls = parent.create_child(std::move(name));
    const float h = kCityHalfSize;
    const Vec3 long_side{2 * h, kWallHeight, 2};
    make_solid_box(walls, "North", {0, kWallHeight / 2, h}, 0, long_side, material);
    make_solid_box(walls, "South", {0, kWallHeight / 2, -h}, 0, long_side, material);
    make_solid_box(walls, "East", {h, kWallHeight / 2, 0}, 90, long_side, material);
    make_solid_box(walls, "West", {-h, kWallHeight / 2, 0}, 90, long_side, material);
    walls.set_active(shown);
}

void build_level(SceneObject& root, std::shared_ptr<const LevelData> data, LevelManager& levels) {
    auto& level = root.create_child("Level" + std::to_string(data->number));
    auto& marker = level.create_child("StartPos");
    marker.transform().set_local_position(data->start.position);
    marker.transform().set_local_euler_angles({0, data->start.yaw, 0});
    levels.startPos.push_back(marker.handle());

    // Its still geometry is merged, and culled by chunks, as one group; the
    // merged copy alone keeps the meshes (nothing is added to a level later).
    auto& group = level.add<StaticGroup>();
    group.chunk_size = 64;
    group.release_meshes = true;
    auto& builder = level.add<LevelBuilder>();
    builder.level = std::move(data);
    builder.night = levels.nightlight;
    level.set_active(false);
    levels.levels.push_back(level.handle());
}

}  // namespace

void build_environment(Scene& scene, GamePlayParts& parts) {
    const Palette& p = Palette::get();
    LevelManager& levels = *parts.levels;
    scene.render_settings().sky = p.sky_day;
    scene.render_settings().ambient = kDayAmbient;
    levels.Skybox = MaterialArray{p.sky_day, p.sky_night};

    auto& env = scene.create("Environment");
    const float ground = 2 * kCityHalfSize;
    make_solid_box(env, "Ground", {0, -0.1f, 0}, 0, {ground, 0.2f, ground},
                   CityMaterials::get().grass);
    build_walls(env, "DayWalls", make_material("WallDay", p.sky_day->horizon_color, {}, true),
                true);
    build_walls(env, "NightWalls", make_material("WallNight", p.sky_night->horizon_color, {}, true),
                false);
    levels.Walls = ObjArray{env.child(1).handle(), env.child(2).handle()};

    auto& sun = env.create_child("Directional Light");
    sun.transform().set_local_euler_angles({50, 30, 0});
    auto& sunlight = sun.add<Light>();
    sunlight.color = Color::from_bytes(255, 244, 214, 255);
    levels.DirLight = sun.handle();

    auto& moon = env.create_child("Night Light");
    moon.transform().set_local_euler_angles({60, -40, 0});
    auto& moonlight = moon.add<Light>();
    moonlight.color = Color::from_bytes(110, 130, 200, 255);
    moonlight.intensity = 0.35f;
    moon.set_active(false);
    levels.nightlight = moon.handle();

    // Heard and seen: the rain's sound, its streaks and the wet streets.
    auto& rain = make_sound(env, "Rain", clips::rain(), true);
    rain.add<RainEffect>();
    levels.Rain = rain.handle();
}

void build_levels(Scene& scene, std::shared_ptr<const LevelTable> table, GamePlayParts& parts) {
    auto& root = scene.create("Levels");
    for (const LevelData& data : table->levels)
        build_level(root, std::shared_ptr<const LevelData>(table, &data), *parts.levels);
}

void place_cut_scene_camera(GamePlayParts& parts) {
    parts.cameras->AnimCam->add<CutSceneCamera>();
}

}  // namespace vm::content
