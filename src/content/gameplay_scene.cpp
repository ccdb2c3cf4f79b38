#include "content/gameplay_scene.h"

#include <cmath>

#include "content/gameplay_parts.h"
#include "content/scene_kit.h"
#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/mesh_renderer.h"
#include "services/analytics.h"

namespace vm::content {

namespace {

// Short synthesised sounds: tones and noise, seconds and hertz.
struct Clips {
    AudioClipRef complete = make_tone("LevelComplete", 880, 1.6f, 0.4f);
    AudioClipRef finish = make_tone("FinishLine", 660, 1.2f, 0.4f);
    AudioClipRef fail = make_tone("LevelFail", 196, 1.8f, 0.4f);
    AudioClipRef hit = make_noise("Hit", 0.6f, 0.5f, 7);
    AudioClipRef brake = make_noise("Brake", 0.9f, 0.25f, 11);
    AudioClipRef reverse = make_tone("ReverseBeep", 1000, 0.5f, 0.3f);

    static const Clips& get() {
        static const Clips clips;
        return clips;
    }
};

}  // namespace

const Palette& Palette::get() {
    static const Palette palette = [] {
        Palette p;
        p.ground = make_material("Grass", Color::from_bytes(86, 125, 70, 255));
        p.road = make_material("Asphalt", Color::from_bytes(60, 60, 66, 255));
        p.wall_day = make_material("WallDay", Color::from_bytes(200, 190, 170, 255));
        p.wall_night = make_material("WallNight", Color::from_bytes(40, 44, 70, 255), {}, true);
        p.obstacle = make_material("Barrier", Color::from_bytes(230, 120, 20, 255));
        p.finish = make_material("FinishLine", Color::from_bytes(240, 240, 240, 255));
        p.trigger = make_material("Crossing", Color::from_bytes(250, 220, 60, 255));
        p.walker = make_material("Walker", Color::from_bytes(70, 90, 160, 255));
        p.sky_day = make_material("Sky_Day", Color::from_bytes(90, 150, 230, 255),
                                  Color::from_bytes(200, 225, 245, 255), true);
        p.sky_night = make_material("Sky_Night", Color::from_bytes(8, 10, 30, 255),
                                    Color::from_bytes(35, 40, 80, 255), true);
        p.unit_box = make_box_mesh({1, 1, 1});
        return p;
    }();
    return palette;
}

SceneObject& make_unit_box(SceneObject& parent, std::string name, const Vec3& position, float yaw,
                           const Vec3& size, MaterialRef material) {
    auto& o = parent.create_child(std::move(name));
    o.transform().set_local_position(position);
    o.transform().set_local_euler_angles({0, yaw, 0});
    o.transform().set_local_scale(size);
    auto& r = o.add<MeshRenderer>();
    r.mesh = Palette::get().unit_box;
    r.material = std::move(material);
    return o;
}

void build_sounds(Scene& scene, GamePlayParts& parts) {
    const Clips& clips = Clips::get();
    auto& sounds = scene.create("Sounds");
    GameManager& game = *parts.game;
    game.completeSound = make_sound(sounds, "CompleteSound", clips.complete).handle();
    game.BrakeAudio = make_sound(sounds, "BrakeSound", clips.brake, true).handle();
    game.ReverseAudio = make_sound(sounds, "ReverseSound", clips.reverse, true).handle();
    parts.levels->hitSound = make_sound(sounds, "HitSound", clips.hit).handle();
    ObjRef finish = make_sound(sounds, "FinishSound", clips.finish).handle();
    ObjRef fail = make_sound(sounds, "FailSound", clips.fail).handle();
    for (PlayerCollision* c : parts.collisions) {
        c->compsound = finish;
        c->failsound = fail;
    }
}

void build_gameplay_scene(Scene& scene, const LevelTable& table) {
    // The analytics sender wakes first: the level set-up sends the
    // level-start event from its own wake.
    scene.create("Analytics").add<ANALYTICS>();

    GamePlayParts parts;
    auto& managers = scene.create("GameManagers");
    parts.levels = &managers.add<LevelManager>();
    parts.game = &managers.add<GameManager>();
    parts.cameras = &managers.add<CameraChange>();
    parts.dashboard = &managers.add<DashboardView>();
    parts.controls = &managers.add<Controls>();

    build_environment(scene, parts);
    build_levels(scene, table, parts);
    build_buses(scene, BusTable::shipped(), parts);
    // The panels first: the HUD's settings button opens one of them.
    build_panels(scene, parts);
    build_hud(scene, parts);
    build_sounds(scene, parts);
}

void build_gameplay_scene(Scene& scene) {
    build_gameplay_scene(scene, LevelTable::shipped());
}

}  // namespace vm::content
