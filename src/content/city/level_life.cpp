#include "content/city/level_life.h"

#include <string>

#include "content/city/city_sounds.h"
#include "content/city/cut_scene_camera.h"
#include "content/city/level_geometry.h"
#include "content/city/models.h"
#include "content/city/street_builder.h"
#include "driving/tags.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "scenery/character_move.h"
#include "scenery/move.h"
#include "scenery/sound_play_time.h"
#include "scenery/stop_anim.h"

namespace vm::content {

namespace {

SceneObject& child_at(SceneObject& parent, std::string name, const Vec3& local, float yaw = 0) {
    auto& o = parent.create_child(std::move(name));
    o.transform().set_local_position(local);
    o.transform().set_local_euler_angles({0, yaw, 0});
    return o;
}

// A trigger volume placed in the world, under `parent`.
SceneObject& trigger(SceneObject& parent, std::string_view tag, const BoxData& box) {
    auto& o = parent.create_child("Trigger");
    o.set_tag(std::string(tag));
    o.transform().set_position(box.position);
    o.transform().set_rotation(quat_from_euler({0, box.yaw, 0}));
    auto& v = o.add<BoxVolume>();
    v.size = box.size;
    v.is_trigger = true;
    return o;
}

// An animator that waits, disabled, for the bus's trigger responses.
void waiting_animator(SceneObject& o, const char* state) {
    auto& animator = o.add<Animator>();
    animator.states = {state};
    animator.set_enabled(false);
}

void zebra_stage(SceneObject& stage, const CutSceneData& c, std::uint32_t seed) {
    // People waiting on both pavements, who cross when the bus stops for them.
    auto& crowd = stage.create_child("Crowd");
    const float kerb = c.span / 2 + 1.0f;
    const float right[3] = {-1.3f, 0.0f, 1.2f}, left[2] = {-0.6f, 0.9f};
    int k = 0;
    for (float z : right) {
        auto& p = child_at(crowd, "Person" + std::to_string(k), {kerb, kPavementHeight, z}, -90);
        attach(p, person(seed + static_cast<std::uint32_t>(k) * 31), false);
        ++k;
    }
    for (float z : left) {
        auto& p = child_at(crowd, "Person" + std::to_string(k), {-kerb, kPavementHeight, z}, 90);
        attach(p, person(seed + static_cast<std::uint32_t>(k) * 31), false);
        ++k;
    }
}

void train_stage(SceneObject& stage, const CutSceneData& c) {
    // The train waits out of sight down the line (the stage's x axis) and
    // crosses the road while the bus waits at the lowered barriers.
    auto& train = child_at(stage, "Train", {-75, 0, 0}, 90);
    for (int i = 0; i < 3; ++i) {
        auto& car = child_at(train, i == 0 ? "Engine" : "Car" + std::to_string(i),
                             {0, 0, -15.6f * static_cast<float>(i)});
        attach(car, train_car(i == 0), false);
    }
    for (float side : {1.0f, -1.0f}) {
        const Vec3 post{side * (c.span / 2 + 0.7f), 0, -5.5f * side};
        auto& base = child_at(stage, side > 0 ? "PostR" : "PostL", post, side > 0 ? 0.0f : 180.0f);
        attach(base, barrier_post(), false);
        // Up while no train comes.
        auto& arm = child_at(base, "Arm", {0, 1.05f, 0});
        arm.transform().set_local_euler_angles({0, 0, -80});
        attach(arm, barrier_arm(c.span / 2 + 0.4f), false);
    }
}

}  // namespace

void build_cut_scenes(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child(CutSceneCamera::kStagesName);
    for (std::size_t i = 0; i < level.cut_scenes.size(); ++i) {
        const CutSceneData& c = level.cut_scenes[i];
        const bool zebra = c.kind == CutSceneKind::Zebra;
        auto& stage =
            child_at(group, (zebra ? "ZebraCrossing" : "LevelCrossing") + std::to_string(i),
                     c.stage.position, c.stage.yaw);
        waiting_animator(stage, zebra ? kCrossState : kTrainState);
        auto& view = stage.add<CutSceneView>();
        view.camera = c.camera;
        view.look_at = c.look_at;
        trigger(stage, tag::kAnim, c.trigger);
        if (zebra)
            zebra_stage(stage, c, static_cast<std::uint32_t>(level.number * 101 + i));
        else
            train_stage(stage, c);
    }
}

void build_animated(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child("Animated");
    for (std::size_t i = 0; i < level.animated.size(); ++i) {
        const AnimatedData& a = level.animated[i];
        const bool barrier = a.kind == AnimatedKind::Barrier;
        auto& o = child_at(group, (barrier ? "Barrier" : "Gate") + std::to_string(i),
                           a.prop.position, a.prop.yaw);
        waiting_animator(o, kOpenState);
        trigger(o, tag::kAnimate, a.trigger);
        if (barrier) {
            attach(child_at(o, "Post", {0, 0, 0}), barrier_post(), false);
            attach(child_at(o, "Arm", {0, 1.05f, 0}), barrier_arm(a.span), false);
        } else {
            // Two wings, hinged at the kerbs, meeting in the middle.
            for (float side : {1.0f, -1.0f}) {
                const Vec3 hinge{side > 0 ? 0.0f : -a.span, 0, 0};
                auto& post =
                    child_at(o, side > 0 ? "PostR" : "PostL", hinge, side > 0 ? 0.0f : 180.0f);
                attach(post, barrier_post(), false);
                attach(child_at(post, "Wing", {0, 0, 0}), gate_wing(a.span / 2 - 0.1f), false);
            }
        }
    }
}

void build_walkers(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child("Walkers");
    for (std::size_t i = 0; i < level.walkers.size(); ++i) {
        const WalkerData& w = level.walkers[i];
        auto& goal =
            child_at(group, "WalkTarget" + std::to_string(i), w.to + Vec3{0, kPavementHeight, 0});
        const Vec3 dir = w.to - w.from;
        auto& walker = child_at(group, "Walker" + std::to_string(i),
                                w.from + Vec3{0, kPavementHeight, 0}, yaw_of(dir));
        walker.set_tag(std::string(scenery::StopAnim::kStopTag));
        // Held still by physics, moved by its walk; its volume meets the stops.
        auto& body = walker.add<RigidBody>();
        body.set_kinematic(true);
        body.use_gravity = false;
        auto& volume = walker.add<BoxVolume>();
        volume.center = {0, 0.9f, 0};
        volume.size = {0.6f, 1.8f, 0.6f};
        volume.is_trigger = true;
        auto& gait = walker.add<Animation>();
        gait.clip = "Walk";
        gait.clip_length = 1.0f;
        gait.loop = true;
        gait.play();
        auto& move = walker.add<scenery::CharacterMove>();
        move.movePoints.push_back(goal.handle());
        move.speed = w.speed;
        attach(walker, person(static_cast<std::uint32_t>(level.number * 1009 + i * 17)), false);
    }
    for (std::size_t i = 0; i < level.stops.size(); ++i) {
        const BoxData& s = level.stops[i];
        auto& stop = child_at(group, "Stop" + std::to_string(i),
                              s.position + Vec3{0, kPavementHeight, 0}, s.yaw);
        auto& v = stop.add<BoxVolume>();
        v.size = s.size;
        v.is_trigger = true;
        stop.add<scenery::StopAnim>();
    }
}

void build_movers(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child("Movers");
    for (std::size_t i = 0; i < level.movers.size(); ++i) {
        const MoverData& d = level.movers[i];
        static const char* const names[] = {"Tram", "Boat", "Lift", "Train"};
        auto& o = group.create_child(names[static_cast<int>(d.kind)] + std::to_string(i));
        o.transform().set_local_position(d.points.front());
        o.transform().set_local_euler_angles(d.orients.front());
        auto& move = o.add<scenery::Move>();
        for (const Vec3& p : d.points)
            move.points.push_back(p);
        for (const Vec3& e : d.orients)
            move.orients.push_back(e);
        move.accuracy = d.accuracy;
        switch (d.kind) {
            case MoverKind::Tram:
                attach(o, tram(), false);
                break;
            case MoverKind::Boat:
                attach(o, boat(), false);
                break;
            case MoverKind::Lift:
                attach(o, lift_cage(), false);
                break;
            case MoverKind::Train:
                for (int k = 0; k < 2; ++k)
                    attach(child_at(o, k == 0 ? "Engine" : "Car",
                                    {0, 0, -15.6f * static_cast<float>(k)}),
                           train_car(k == 0), false);
                break;
        }
    }
}

void build_level_sounds(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child("Sounds");
    for (std::size_t i = 0; i < level.sounds.size(); ++i) {
        const SoundData& s = level.sounds[i];
        auto& o = child_at(group, "Sound" + std::to_string(i), s.position);
        auto& source = o.add<AudioSource>();
        source.clip = clips::by_name(s.clip);
        source.loop = clip_loops_by_itself(s.clip);
        source.play_on_awake = false;
        auto& timed = o.add<scenery::SoundPlayTime>();
        timed.playOnAwake = s.play_on_awake;
        timed.loopCheck = s.loop;
        timed.waitTime = s.wait;
        timed.loopWaitTime = s.interval;
        timed.sound01 = source.clip;
    }
}

}  // namespace vm::content
