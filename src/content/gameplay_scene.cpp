/*
 * Builds the driving scene step by step. The managers are created first, and a GamePlayParts
 * record carries pointers to them from builder to builder, so what one step stores in a manager a
 * later step can read. The three build_gameplay_scene overloads form a chain: the plainest fetches
 * the shipped levels, the next turns to the notice when there is no table, and the last does the
 * building. Palette holds the materials and the box mesh that plain coloured shapes share.
 */
#include "content/gameplay_scene.h"

#include <cmath>

#include "content/gameplay_parts.h"
#include "content/level_data_notice.h"
#include "content/scene_kit.h"
#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/audio/clip_library.h"
#include "engine/render/mesh_renderer.h"
#include "services/analytics.h"

namespace vm::content {

// The palette is a function-local static: the first call builds it, and later calls return the
// same object, so references to it stay good until the program ends.
const Palette& Palette::get() {
    static const Palette palette = [] {
        Palette p;
        p.ground = make_material("Grass", Color::from_bytes(86, 125, 70, 255));
        p.road = make_material(Material{.name = "Asphalt",
                                        .color = Color::from_bytes(72, 72, 78, 255),
                                        .texture = {.pattern = Pattern::Asphalt, .tile = {6, 6}},
                                        .gloss = 0.05f,
                                        .wettable = 1});
        p.wall_day = make_material("WallDay", Color::from_bytes(200, 190, 170, 255));
        p.wall_night = make_material("WallNight", Color::from_bytes(40, 44, 70, 255), {}, true);
        p.obstacle = make_material("Barrier", Color::from_bytes(230, 120, 20, 255));
        p.finish = make_material("FinishLine", Color::from_bytes(240, 240, 240, 255));
        p.trigger = make_material("Crossing", Color::from_bytes(250, 220, 60, 255));
        p.walker = make_material("Walker", Color::from_bytes(70, 90, 160, 255));
        // build_environment paints the day walls at the town's edge with this sky's horizon
        // colour, so a change here alters both and the walls still blend into the haze. The night
        // sky and night walls are tied in the same way.
        p.sky_day = make_material("Sky_Day", Color::from_bytes(90, 150, 230, 255),
                                  Color::from_bytes(200, 225, 245, 255), true);
        p.sky_night = make_material(Material{.name = "Sky_Night",
                                             .color = Color::from_bytes(8, 10, 30, 255),
                                             .horizon_color = Color::from_bytes(35, 40, 80, 255),
                                             .unlit = true,
                                             .stars = 0.8f});
        p.unit_box = make_box_mesh({1, 1, 1});
        return p;
    }();
    return palette;
}

// The object gets a renderer and no volume, so it is only seen. make_solid_box in the world code
// is the one that adds a BoxVolume.
SceneObject& make_unit_box(SceneObject& parent, std::string name, const Vec3& position, float yaw,
                           const Vec3& size, MaterialRef material) {
    auto& o = parent.create_child(std::move(name));
    o.transform().set_local_position(position);
    o.transform().set_local_euler_angles({0, yaw, 0});
    // The shared mesh measures 1 on each side, so the scale is the size itself: {4, 2, 10} gives a
    // box 4 wide, 2 high and 10 long without a mesh of its own.
    o.transform().set_local_scale(size);
    auto& r = o.add<MeshRenderer>();
    r.mesh = Palette::get().unit_box;
    r.material = std::move(material);
    return o;
}

// Runs after the lights and the buses are in place: the ambience sounds become children of the two
// lights, and a PlayerCollision added to parts later would get neither the finish nor the fail
// sound.
void build_sounds(Scene& scene, GamePlayParts& parts) {
    auto& sounds = scene.create("Sounds");
    GameManager& game = *parts.game;
    game.completeSound = make_sound(sounds, "CompleteSound", clips::complete_fanfare()).handle();
    // The air brakes hiss once as the pedal goes down; the reversing alarm
    // beeps for as long as it is held.
    game.BrakeAudio = make_sound(sounds, "BrakeSound", clips::brake_hiss()).handle();
    game.ReverseAudio = make_sound(sounds, "ReverseSound", clips::reverse_beeper(), true).handle();
    parts.levels->hitSound = make_sound(sounds, "HitSound", clips::hit_thud()).handle();
    ObjRef finish = make_sound(sounds, "FinishSound", clips::finish_fanfare()).handle();
    ObjRef fail = make_sound(sounds, "FailSound", clips::fail_sting()).handle();
    // The city around the road, heard all through the level: by day under
    // the sun, by night under the moon, so that it follows the night look.
    make_sound(*parts.levels->DirLight, "CityAmbience", clips::city_ambience(), true)
        .set_active(true);
    // build_environment leaves the moon inactive, so this sound, though switched on itself, waits
    // for its parent to be shown.
    make_sound(*parts.levels->nightlight, "NightAmbience", clips::night_ambience(), true)
        .set_active(true);
    // Every collision behaviour gets handles to the same two sound objects, not a pair of its own.
    for (PlayerCollision* c : parts.collisions) {
        c->compsound = finish;
        c->failsound = fail;
    }
}

void build_gameplay_scene(Scene& scene, std::shared_ptr<const LevelTable> table) {
    // The analytics sender wakes first: the level set-up sends the
    // level-start event from its own wake.
    scene.create("Analytics").add<ANALYTICS>();

    // A local record of plain pointers, gone when this function returns. Whatever the behaviours
    // need afterwards must be stored in the behaviours themselves.
    GamePlayParts parts;
    auto& managers = scene.create("GameManagers");
    parts.levels = &managers.add<LevelManager>();
    parts.game = &managers.add<GameManager>();
    parts.cameras = &managers.add<CameraChange>();
    parts.dashboard = &managers.add<DashboardView>();
    parts.controls = &managers.add<Controls>();

    // Comes after the managers, because it writes through parts.levels, and before the levels,
    // because each LevelBuilder copies the night light's handle that is set here.
    build_environment(scene, parts);
    // Needs a table that is not null. Each builder receives a pointer to its own level that shares
    // ownership of the whole table, so the data outlives this call.
    build_levels(scene, std::move(table), parts);
    build_buses(scene, BusTable::shipped(), parts);
    // Adds its behaviour to the object in cameras->AnimCam, so that handle must be set by this
    // point.
    place_cut_scene_camera(parts);
    // The panels first: the HUD's settings button opens one of them.
    build_panels(scene, parts);
    build_hud(scene, parts);
    build_sounds(scene, parts);
}

void build_gameplay_scene(Scene& scene, const ShippedLevels& levels) {
    // Only the table decides. The early return keeps a null pointer away from build_levels, which
    // reads through it unchecked.
    if (!levels.table) {
        build_level_data_notice(scene, levels.error);
        return;
    }
    build_gameplay_scene(scene, levels.table);
}

// The shipped levels are parsed once per run, so building the scene again reuses the same table,
// or shows the same error.
void build_gameplay_scene(Scene& scene) {
    build_gameplay_scene(scene, shipped_levels());
}

}  // namespace vm::content
