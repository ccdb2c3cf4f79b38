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
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm {

namespace {
// Live: on an object that is active in the hierarchy (the walk the lists
// replace skipped inactive objects with everything under them).
template <class T>
T* live(const Handle<T>& handle) {
    T* c = handle.get();
    return c && !c->destroyed() && c->object().active_in_hierarchy() ? c : nullptr;
}
}  // namespace

void VehicleSystem::refresh(World& world) {
    if (structure_version_ == world.structure_version()) return;
    wheels_.clear();
    vehicles_.clear();
    cameras_.clear();
    world.for_each_object([&](SceneObject& o) {
        if (auto* w = o.try_get<SteeringWheel>()) wheels_.push_back(w->handle_as<SteeringWheel>());
        if (auto* v = o.try_get<VehicleController>())
            vehicles_.push_back(v->handle_as<VehicleController>());
        if (auto* c = o.try_get<ChaseCamera>()) cameras_.push_back(c->handle_as<ChaseCamera>());
    });
    structure_version_ = world.structure_version();
}

void VehicleSystem::frame_begin(World& world) {
    refresh(world);
    const double seconds = world.clock().unscaled_delta_time();
    for (const auto& h : wheels_)
        if (SteeringWheel* wheel = live(h)) wheel->follow_pointer(world, seconds);
    for (const auto& h : vehicles_)
        if (VehicleController* c = live(h); c && c->enabled()) c->read_input(world.input());
}

void VehicleSystem::before_gui(World& world) {
    refresh(world);
    const double seconds = world.clock().unscaled_delta_time();
    for (const auto& h : cameras_)
        if (ChaseCamera* cam = live(h); cam && cam->enabled()) cam->follow(world, seconds);
    for (const auto& h : vehicles_) {
        VehicleController* c = live(h);
        if (!c || !c->enabled()) continue;
        auto* body = c->object().try_get<RigidBody>();
        const Vec3 velocity = body ? body->velocity : Vec3{0, 0, 0};
        c->pose_drawn_parts(world.clock().delta_time(),
                            glm::dot(velocity, c->object().transform().forward()));
        SceneObject* sound = c->engine_sound.get();
        AudioSource* source = sound ? sound->try_get<AudioSource>() : nullptr;
        if (!source) continue;
        const float speed = glm::length(velocity);
        const EngineSoundTuning& sound_tuning = c->engine_sound_tuning;
        const float target = target_revs(sound_tuning, speed, c->input().throttle, c->rev_speed);
        c->engine_revs = ease_revs(sound_tuning, c->engine_revs, target, seconds);
        source->pitch = pitch_at_revs(sound_tuning, c->engine_revs);
        source->volume = std::min(1.0f, c->engine_volume_at(speed) * sound_tuning.gain);
    }
}

void add_vehicle_systems(World& world) {
    auto contacts = std::make_shared<ContactTracker>();
    world.add_system(contacts);
    world.add_system(std::make_shared<PhysicsWorld>(contacts));
    world.add_system(std::make_shared<VehicleSystem>());
}

}  // namespace vm
