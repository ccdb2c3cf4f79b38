/*
 * Builds what moves or makes noise in a level: cut-scene stages, barriers and gates that open,
 * walkers, gliding props and timed sounds. Each public function makes one group under the level's
 * root and fills it from LevelData. Cut-scenes, barriers and gates are left waiting: their
 * animators start disabled, and a trigger volume under the animated object is what the bus meets
 * to start them. A cut-scene's CutSceneView also holds handles to its cues, the arms and sounds
 * that start with a train. Walkers, movers and timed sounds run through scenery components
 * instead.
 */
#include "content/city/level_life.h"

#include <string>

#include "content/city/city_sounds.h"
#include "content/city/cut_scene_camera.h"
#include "content/city/level_geometry.h"
#include "content/city/models.h"
#include "content/city/street_builder.h"
#include "content/city/walk_cycle.h"
#include "content/scene_kit.h"
#include "driving/tags.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/sight_blockers.h"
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

// A tram or a train car hides the bus from the cameras as a house would:
// the box of its body, moving with it.
void attach_hiding(SceneObject& o, const Model& model) {
    attach(o, model, false);
    auto& blockers = o.add<SightBlockers>();
    for (const ModelPart& part : model) {
        if (part.name != "Body") continue;
        const Bounds b = part.mesh->bounds();
        // The bounds are in the part's own axes, so their centre is turned by the part's yaw
        // before its position is added; the size stays unturned because the yaw is kept beside it.
        blockers.boxes.push_back(
            {part.position + angle_axis(part.yaw, kWorldUp) * b.center(), part.yaw, b.size()});
    }
}

// A trigger volume placed in the world, under `parent`.
SceneObject& trigger(SceneObject& parent, std::string_view tag, const BoxData& box) {
    auto& o = parent.create_child("Trigger");
    o.set_tag(std::string(tag));
    // Set in world space, since the box is given there while the parent may be turned or offset.
    // The parent must already stand in its place, or the trigger would shift with it.
    o.transform().set_position(box.position);
    o.transform().set_rotation(quat_from_euler({0, box.yaw, 0}));
    auto& v = o.add<BoxVolume>();
    v.size = box.size;
    v.is_trigger = true;
    return o;
}

// An animator that waits, disabled, to play `state` once it is enabled
// (the bus's trigger responses, or a cut-scene's cue, enable it).
Animator& waiting_animator(SceneObject& o, const char* state, AnimClip clip) {
    auto& animator = o.add<Animator>();
    animator.set_clip(state, std::move(clip));
    // The entry state is the one clip it has, so enabling the animator is enough to play it.
    animator.entry_state = state;
    animator.set_enabled(false);
    return animator;
}

// A person standing on its origin, with the walk that swings its legs.
SceneObject& add_person(SceneObject& parent, std::string name, const Vec3& at, float yaw,
                        std::uint32_t seed) {
    auto& p = child_at(parent, std::move(name), at, yaw);
    attach(p, person(seed), false);
    auto& walk = p.add<Animation>();
    walk.clip = "Walk";
    walk.clip_length = 1.0f;
    walk.loop = true;
    walk.play();
    auto& legs = p.add<WalkCycle>();
    // The legs come from the model, so they are looked up after attach, and the model must name
    // them LegL and LegR.
    legs.left_leg = p.find_child("LegL")->handle();
    legs.right_leg = p.find_child("LegR")->handle();
    return p;
}

// People waiting on the right-hand pavement cross to the other side while
// the bus stops for them.
void zebra_stage(SceneObject& place, const CutSceneData& c, std::uint32_t seed) {
    auto& crowd = place.create_child("Crowd");
    // The walk starts and ends 1.2 m beyond the kerbs: on a 7 m road `kerb` is 4.7, and the crowd
    // slides 9.4 m as one, from x 4.7 to -4.7.
    const float kerb = c.span / 2 + 1.2f;
    const float width = 2 * kerb;
    AnimClip walk;
    walk.track(AnimProperty::PositionX, {{0.2f, 0, Ease::Linear}, {3.4f, -width, Ease::Linear}});
    waiting_animator(crowd, kCrossState, std::move(walk));
    auto& view = crowd.add<CutSceneView>();
    view.camera = c.camera;
    view.look_at = c.look_at;
    trigger(crowd, tag::kAnim, c.trigger);
    const Vec3 places[] = {
        {kerb, 0, -1.4f}, {kerb + 0.9f, 0, 0.1f}, {kerb, 0, 1.3f}, {kerb + 1.6f, 0, -0.5f}};
    // The yaw of -90 faces the people towards -x, the way the crowd moves, and stepping the seed
    // by 31 gives each a different one.
    for (std::size_t k = 0; k < std::size(places); ++k)
        add_person(crowd, "Person" + std::to_string(k), places[k] + Vec3{0, kPavementHeight, 0},
                   -90, seed + static_cast<std::uint32_t>(k) * 31);
}

// A train crosses the road down the railway while the bus waits at the
// lowered barriers; the barriers rise again behind it.
void train_stage(SceneObject& place, const CutSceneData& c) {
    // Timed to the 3 s the bus is held: the engine reaches the road after
    // about 1.6 s at 30 m/s, and the last car has left it soon after 3 s.
    auto& train = child_at(place, "Train", {-45, 0, 0}, 90);
    AnimClip pass;
    // 150 m in 5 s is 30 m/s, counted from the resting place at x -45: the engine's origin is over
    // the road's centre at 1.7 s, and the last car's, 31.2 m behind, at 2.74 s.
    pass.track(AnimProperty::PositionX, {{0.2f, 0, Ease::Linear}, {5.2f, 150, Ease::Linear}});
    waiting_animator(train, kTrainState, std::move(pass));
    for (int i = 0; i < 3; ++i) {
        auto& car = child_at(train, i == 0 ? "Engine" : "Car" + std::to_string(i),
                             {0, 0, -15.6f * static_cast<float>(i)});
        attach_hiding(car, train_car(i == 0));
    }
    trigger(train, tag::kAnim, c.trigger);
    auto& view = train.add<CutSceneView>();
    view.camera = c.camera;
    view.look_at = c.look_at;
    // The posts stand diagonally opposite, each on its own side of road and track: with a 7 m
    // span, at x 4.2, z -5.5 and at x -4.2, z 5.5. The second is turned by 180, so the same arm
    // and clip serve both.
    for (float side : {1.0f, -1.0f}) {
        auto& post =
            child_at(place, side > 0 ? "PostR" : "PostL",
                     {side * (c.span / 2 + 0.7f), 0, -5.5f * side}, side > 0 ? 0.0f : 180.0f);
        attach(post, barrier_post(), false);
        // Up while no train comes: it is lowered as the cut-scene begins.
        auto& arm = child_at(post, "Arm", {0, 1.05f, 0});
        arm.transform().set_local_euler_angles({0, 0, -kArmRaised});
        attach(arm, barrier_arm(c.span / 2 + 0.4f), false);
        AnimClip lower;
        lower.rotation_axis = {0, 0, 1};
        // The keys are turns from the raised rest at -kArmRaised, so kArmRaised brings the arm
        // level: down after 1 s, held until 3.5 s, when the last car has passed, and up again by
        // 4.6 s.
        lower.track(AnimProperty::Rotation,
                    {{0, 0}, {1.0f, kArmRaised}, {3.5f, kArmRaised}, {4.6f, 0}});
        waiting_animator(arm, kLowerState, std::move(lower));
        // No trigger stands under the arms, so being cues is what starts their animators.
        view.cues.push_back(arm.handle());
    }
    for (std::string_view clip : kTrainClips) {
        auto& sound = make_sound(place, std::string(clip), clips::by_name(clip));
        view.cues.push_back(sound.handle());
    }
}

}  // namespace

void build_cut_scenes(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child(CutSceneCamera::kStagesName);
    for (std::size_t i = 0; i < level.cut_scenes.size(); ++i) {
        const CutSceneData& c = level.cut_scenes[i];
        const bool zebra = c.kind == CutSceneKind::Zebra;
        auto& place =
            child_at(group, (zebra ? "ZebraCrossing" : "LevelCrossing") + std::to_string(i),
                     c.stage.position, c.stage.yaw);
        // The seed joins level number and index: the second cut-scene of level 3 gets 304, and its
        // people 304, 335, 366 and 397.
        if (zebra)
            zebra_stage(place, c, static_cast<std::uint32_t>(level.number * 101 + i));
        else
            train_stage(place, c);
    }
}

void build_animated(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child("Animated");
    for (std::size_t i = 0; i < level.animated.size(); ++i) {
        const AnimatedData& a = level.animated[i];
        const bool barrier = a.kind == AnimatedKind::Barrier;
        auto& place = child_at(group, (barrier ? "Barrier" : "Gate") + std::to_string(i),
                               a.prop.position, a.prop.yaw);
        attach(child_at(place, "Post", {0, 0, 0}), barrier_post(), false);
        if (barrier) {
            // The arm swings up about the post, along the road.
            auto& arm = child_at(place, "Arm", {0, 1.05f, 0});
            attach(arm, barrier_arm(a.span), false);
            AnimClip open;
            open.rotation_axis = {0, 0, 1};
            // The reverse of the level crossing's arms: this one rests level and rises to
            // -kArmRaised, with no later key to lower it again.
            open.track(AnimProperty::Rotation, {{0, 0}, {1.6f, -kArmRaised}});
            waiting_animator(arm, kOpenState, std::move(open));
            trigger(arm, tag::kAnimate, a.trigger);
        } else {
            // A sliding gate, drawn back along the kerb onto the pavement.
            attach(child_at(place, "FarPost", {-a.span, 0, 0}), barrier_post(), false);
            // Set 0.3 m out of the line of the posts, since it slides past the near one: a 7 m
            // gate travels 7.4 m in 2.4 s.
            auto& gate = child_at(place, "Panel", {0, 0, 0.3f});
            attach(gate, gate_wing(a.span), false);
            AnimClip open;
            open.track(AnimProperty::PositionX, {{0, 0}, {2.4f, a.span + 0.4f}});
            waiting_animator(gate, kOpenState, std::move(open));
            trigger(gate, tag::kAnimate, a.trigger);
        }
    }
}

void build_walkers(SceneObject& root, const LevelData& level) {
    auto& group = root.create_child("Walkers");
    for (std::size_t i = 0; i < level.walkers.size(); ++i) {
        const WalkerData& w = level.walkers[i];
        // Made before the walker, which keeps a handle to it as its single way point. Both ends of
        // the walk are raised by the pavement's height.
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
        // At 1.4 m/s a cycle lasts 0.9 s, at 2.8 m/s 0.45 s. The speed is a divisor, so it must
        // not be zero.
        gait.clip_length = 0.9f * 1.4f / w.speed;  // quicker steps for quicker walkers
        gait.loop = true;
        gait.play();
        auto& move = walker.add<scenery::CharacterMove>();
        move.movePoints.push_back(goal.handle());
        move.speed = w.speed;
        attach(walker, person(static_cast<std::uint32_t>(level.number * 1009 + i * 17)), false);
        auto& legs = walker.add<WalkCycle>();
        legs.left_leg = walker.find_child("LegL")->handle();
        legs.right_leg = walker.find_child("LegR")->handle();
    }
    // The stops are a list of their own, not paired with walkers by index, so a walker needs one
    // placed at its `to` for its gait to end.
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
        // Indexed by the value of MoverKind, so the names must keep the order of that enum.
        static const char* const names[] = {"Tram", "Boat", "Lift", "Train"};
        auto& o = group.create_child(names[static_cast<int>(d.kind)] + std::to_string(i));
        // A mover starts at its first point and orientation, so both lists need at least one
        // entry.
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
                attach_hiding(o, tram());
                break;
            case MoverKind::Boat:
                attach(o, boat(), false);
                break;
            case MoverKind::Lift:
                attach(o, lift_cage(), false);
                break;
            case MoverKind::Train:
                for (int k = 0; k < 2; ++k)
                    attach_hiding(child_at(o, k == 0 ? "Engine" : "Car",
                                           {0, 0, -15.6f * static_cast<float>(k)}),
                                  train_car(k == 0));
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
        // There are two kinds of repeat: the source itself loops clips such as crossing_bell,
        // while loopCheck below plays a clip again every `interval` seconds.
        source.loop = clip_loops_by_itself(s.clip);
        // The source does not start by itself; the level's play-on-awake setting goes to
        // SoundPlayTime, which times the plays.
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
