/*
 * Keeps lists of the components that the vehicle frame work needs and runs that work in two
 * passes. The first pass turns the on-screen wheels and then reads each vehicle's input, so a drag
 * counts in the same frame. The second places the cameras, then poses the drawn parts and sets the
 * engine sound from the body's velocity. Both passes call refresh() before using the lists, which
 * costs two version comparisons when nothing has changed.
 */
#include "engine/vehicle/vehicle_system.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/sight_blockers.h"
#include "engine/vehicle/sight_keeper.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm {

namespace {

// In play: on an object that is active in the hierarchy (the walk the lists
// replace skipped inactive objects with everything under them) and, unless
// `any_state`, enabled.
template <class T>
void find_in_play(std::vector<Handle<T>>& in_play, const std::vector<Handle<T>>& all,
                  bool any_state = false) {
    in_play.clear();
    for (const auto& h : all) {
        // A handle can outlive its component, so it is resolved before anything is asked of the
        // object.
        T* c = h.get();
        if (c && c->object().active_in_hierarchy() && (any_state || c->enabled()))
            in_play.push_back(h);
    }
}

}  // namespace

// Two stages: a new structure version walks the scene for `all`, and a new activation version only
// filters `all` into `in_play`. Both stored versions start at the largest 64-bit value, so the
// first call normally does both.
void VehicleSystem::refresh(World& world) {
    if (structure_version_ != world.structure_version()) {
        wheels_.all.clear();
        vehicles_.all.clear();
        cameras_.all.clear();
        keepers_.all.clear();
        blockers_.all.clear();
        world.for_each_object([&](SceneObject& o) {
            if (auto* w = o.try_get<SteeringWheel>())
                wheels_.all.push_back(w->handle_as<SteeringWheel>());
            if (auto* v = o.try_get<VehicleController>())
                vehicles_.all.push_back(v->handle_as<VehicleController>());
            if (auto* c = o.try_get<ChaseCamera>())
                cameras_.all.push_back(c->handle_as<ChaseCamera>());
            if (auto* k = o.try_get<SightKeeper>())
                keepers_.all.push_back(k->handle_as<SightKeeper>());
            if (auto* b = o.try_get<SightBlockers>())
                blockers_.all.push_back(b->handle_as<SightBlockers>());
        });
        structure_version_ = world.structure_version();
        // Forces the second stage: `in_play` was filtered from the old `all` and would lack new
        // components even if the activation version stood still.
        activation_version_ = ~std::uint64_t{0};
    }
    if (activation_version_ != world.activation_version()) {
        // A wheel follows its pointer whether or not it is enabled, as ever.
        find_in_play(wheels_.in_play, wheels_.all, true);
        find_in_play(vehicles_.in_play, vehicles_.all);
        find_in_play(cameras_.in_play, cameras_.all);
        find_in_play(keepers_.in_play, keepers_.all);
        find_in_play(blockers_.in_play, blockers_.all);
        activation_version_ = world.activation_version();
    }
}

void VehicleSystem::frame_begin(World& world) {
    refresh(world);
    const double seconds = world.clock().unscaled_delta_time();
    // The lists are rebuilt only between loops, never during one, so a handler that changes the
    // scene cannot invalidate this iteration; a component destroyed meanwhile is caught by the
    // null test.
    for (const auto& h : wheels_.in_play)
        if (SteeringWheel* wheel = h.get()) wheel->follow_pointer(world, seconds);
    refresh(world);  // a wheel's pointer may have shown or hidden something
    for (const auto& h : vehicles_.in_play)
        if (VehicleController* c = h.get()) c->read_input(world.input());
}

void VehicleSystem::before_gui(World& world) {
    refresh(world);
    const double seconds = world.clock().unscaled_delta_time();
    for (const auto& h : cameras_.in_play)
        if (ChaseCamera* cam = h.get()) cam->follow(world, blockers_.in_play, seconds);
    refresh(world);  // a camera's drag may have shown or hidden something
    for (const auto& h : keepers_.in_play)
        if (SightKeeper* keeper = h.get()) keeper->keep(world, blockers_.in_play, seconds);
    for (const auto& h : vehicles_.in_play) {
        VehicleController* c = h.get();
        if (!c) continue;
        auto* body = c->object().try_get<RigidBody>();
        const Vec3 velocity = body ? body->velocity : Vec3{0, 0, 0};
        // Posing runs on the world's scaled time, unlike the cameras and the revs, which use
        // unscaled time. The dot product keeps the sign, so reversing gives a negative speed.
        c->pose_drawn_parts(world.clock().delta_time(),
                            glm::dot(velocity, c->object().transform().forward()));
        SceneObject* sound = c->engine_sound.get();
        AudioSource* source = sound ? sound->try_get<AudioSource>() : nullptr;
        // Without a source the revs are not eased either and keep their last value.
        if (!source) continue;
        // The full length of the velocity, so reversing or sliding sounds like driving forward at
        // that speed.
        const float speed = glm::length(velocity);
        const EngineSoundTuning& sound_tuning = c->engine_sound_tuning;
        const float target = target_revs(sound_tuning, speed, c->input().throttle, c->rev_speed);
        c->engine_revs = ease_revs(sound_tuning, c->engine_revs, target, seconds);
        source->pitch = pitch_at_revs(sound_tuning, c->engine_revs);
        // A volume of 0.056 with gain 8 plays at 0.448; the default 0.5 would give 4 and is capped
        // at 1.
        source->volume = std::min(1.0f, c->engine_volume_at(speed) * sound_tuning.gain);
    }
}

void add_vehicle_systems(World& world) {
    // The physics world is handed the same tracker that is registered as a system, so both work on
    // one set of contacts.
    auto contacts = std::make_shared<ContactTracker>();
    world.add_system(contacts);
    world.add_system(std::make_shared<PhysicsWorld>(contacts));
    world.add_system(std::make_shared<VehicleSystem>());
}

}  // namespace vm
