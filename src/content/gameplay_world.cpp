// The world of the driving scene: ground, walls, sky and lights, and the
// fifty levels built from the level table.

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "content/gameplay_parts.h"
#include "content/scene_kit.h"
#include "driving/level_manager.h"
#include "driving/tags.h"
#include "engine/anim/animator.h"
#include "engine/audio/clip_library.h"
#include "engine/physics/volume.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rain_effect.h"
#include "engine/vehicle/drive_route.h"
#include "scenery/character_move.h"

namespace vm::content {

namespace {

constexpr float kWorldHalfSize = 380;  // metres from the centre to the walls
constexpr float kWallHeight = 14;
constexpr float kRoadThickness = 0.1f;
constexpr float kBlockInset = 0.05f;  // metres between an obstacle's trigger and its solid block

const Color kDayAmbient = Color::from_bytes(180, 185, 195, 255);

// The road of a level as one mesh: a box per stretch between way points,
// each a little longer than its stretch so that bends leave no gaps.
MeshRef make_road_mesh(const std::vector<Vec3>& route, float width) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "road";
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        Vec3 a = route[i], b = route[i + 1];
        Vec3 d = b - a;
        d.y = 0;
        float length = glm::length(d);
        if (length < 1e-3f) continue;
        MeshRef piece = make_box_mesh({width, kRoadThickness, length + width * 0.5f});
        Quat turn = quat_from_euler({0, glm::degrees(std::atan2(d.x, d.z)), 0});
        Vec3 centre = (a + b) * 0.5f + Vec3{0, kRoadThickness * 0.5f, 0};
        auto base = static_cast<std::uint32_t>(mesh->positions.size());
        for (std::size_t v = 0; v < piece->positions.size(); ++v) {
            mesh->positions.push_back(centre + turn * piece->positions[v]);
            mesh->normals.push_back(turn * piece->normals[v]);
        }
        for (std::uint32_t index : piece->indices)
            mesh->indices.push_back(base + index);
    }
    return mesh;
}

// Obstacles come in a few sizes: one mesh for each, shared by every level.
// The mesh sits on the obstacle's own object, unscaled, so that its volume
// keeps the size the table gives.
MeshRef box_mesh(const Vec3& size) {
    static std::map<std::tuple<float, float, float>, MeshRef> meshes;
    MeshRef& mesh = meshes[{size.x, size.y, size.z}];
    if (!mesh) mesh = make_box_mesh(size);
    return mesh;
}

void place(SceneObject& o, const BoxData& box) {
    o.transform().set_local_position(box.position);
    o.transform().set_local_euler_angles({0, box.yaw, 0});
}

// A box with the shared unit mesh and a solid volume of the same size.
SceneObject& make_solid_box(SceneObject& parent, std::string name, const Vec3& position, float yaw,
                            const Vec3& size, MaterialRef material) {
    auto& o = make_unit_box(parent, std::move(name), position, yaw, size, std::move(material));
    o.add<BoxVolume>();
    return o;
}

// A trigger volume of the box's size at the object's own place.
BoxVolume& add_trigger(SceneObject& o, const BoxData& box) {
    auto& volume = o.add<BoxVolume>();
    volume.size = box.size;
    volume.is_trigger = true;
    return volume;
}

void build_walls(SceneObject& parent, std::string name, MaterialRef material, bool shown) {
    auto& walls = parent.create_child(std::move(name));
    const float h = kWorldHalfSize;
    const Vec3 long_side{2 * h, kWallHeight, 2};
    make_solid_box(walls, "North", {0, kWallHeight / 2, h}, 0, long_side, material);
    make_solid_box(walls, "South", {0, kWallHeight / 2, -h}, 0, long_side, material);
    make_solid_box(walls, "East", {h, kWallHeight / 2, 0}, 90, long_side, material);
    make_solid_box(walls, "West", {-h, kWallHeight / 2, 0}, 90, long_side, material);
    walls.set_active(shown);
}

void build_level(SceneObject& root, const LevelData& data, float road_width, LevelManager& levels) {
    const Palette& p = Palette::get();
    auto& level = root.create_child("Level" + std::to_string(data.number));

    auto& marker = level.create_child("StartPos");
    marker.transform().set_local_position(data.start_position);
    marker.transform().set_local_euler_angles({0, data.start_yaw, 0});
    levels.startPos.push_back(marker.handle());

    auto& road = level.create_child("Road");
    auto& road_renderer = road.add<MeshRenderer>();
    road_renderer.mesh = make_road_mesh(data.route, road_width);
    road_renderer.material = p.road;

    auto& finish = level.create_child("FinishLine");
    finish.set_tag(std::string(tag::kFinishLine));
    place(finish, data.finish);
    add_trigger(finish, data.finish);
    make_unit_box(finish, "Stripe", {0, 0.06f, 0}, 0,
                  {data.finish.size.x, 0.02f, data.finish.size.z}, p.finish);

    auto& obstacles = level.create_child("Obstacles");
    for (std::size_t i = 0; i < data.obstacles.size(); ++i) {
        const BoxData& box = data.obstacles[i];
        auto& o = obstacles.create_child("Obstacle" + std::to_string(i));
        o.set_tag(std::string(tag::kGameOver));
        place(o, box);
        add_trigger(o, box);
        auto& r = o.add<MeshRenderer>();
        r.mesh = box_mesh(box.size);
        r.material = p.obstacle;
        // What stops the bus sits a little inside the trigger, so that a bus
        // pressed against the obstacle is inside its trigger, and the hit counts.
        auto& block = o.create_child("Block").add<BoxVolume>();
        block.size = box.size - Vec3{2 * kBlockInset, 0, 2 * kBlockInset};
    }

    for (std::size_t i = 0; i < data.triggers.size(); ++i) {
        const TriggerData& t = data.triggers[i];
        // The animated object holds its trigger; its animator starts
        // disabled and the bus's trigger responses enable it.
        bool cut_scene = t.tag == tag::kAnim;
        auto& animated =
            level.create_child((cut_scene ? "Crossing" : "Barrier") + std::to_string(i));
        place(animated, t.box);
        auto& animator = animated.add<Animator>();
        animator.states = {cut_scene ? "Cross" : "Open"};
        animator.set_enabled(false);
        auto& trigger = animated.create_child("Trigger");
        trigger.set_tag(t.tag);
        add_trigger(trigger, t.box);
        make_unit_box(animated, "Prop", {t.box.size.x * 0.5f + 1, 1, 0}, 0, {0.6f, 2, 0.6f},
                      p.trigger);
    }

    for (std::size_t i = 0; i < data.walkers.size(); ++i) {
        const WalkerData& w = data.walkers[i];
        auto& goal = level.create_child("WalkTarget" + std::to_string(i));
        goal.transform().set_local_position(w.to);
        auto& walker = make_unit_box(level, "Walker" + std::to_string(i), w.from, 0,
                                     {0.5f, 1.8f, 0.5f}, p.walker);
        auto& move = walker.add<scenery::CharacterMove>();
        move.movePoints.push_back(goal.handle());
        move.speed = w.speed;
    }

    level.create_child("Route").add<DriveRoute>().points = data.route;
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
    make_solid_box(env, "Ground", {0, -0.1f, 0}, 0, {2 * kWorldHalfSize, 0.2f, 2 * kWorldHalfSize},
                   p.ground);
    build_walls(env, "DayWalls", p.wall_day, true);
    build_walls(env, "NightWalls", p.wall_night, false);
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

    // The rain is heard rather than drawn until the renderer has particles.
    auto& rain = make_sound(env, "Rain", clips::rain(), true);
    // Heard and seen: streaks in front of the camera and wet roads while it is active.
    rain.add<RainEffect>();
    levels.Rain = rain.handle();
}

void build_levels(Scene& scene, const LevelTable& table, GamePlayParts& parts) {
    auto& root = scene.create("Levels");
    for (const LevelData& data : table.levels)
        build_level(root, data, table.road_width, *parts.levels);
}

}  // namespace vm::content
