#include "engine/vehicle/vehicle_system.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/active_objects.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm {

void VehicleSystem::frame_begin(World& world) {
    const double seconds = world.clock().unscaled_delta_time();
    for_each_active_object(world, [&](SceneObject& o) {
        if (auto* wheel = o.try_get<SteeringWheel>()) wheel->follow_pointer(world, seconds);
    });
    for_each_active_object(world, [&](SceneObject& o) {
        if (auto* c = o.try_get<VehicleController>(); c && c->enabled())
            c->read_input(world.input());
    });
}

void VehicleSystem::before_gui(World& world) {
    const double seconds = world.clock().unscaled_delta_time();
    for_each_active_object(world, [&](SceneObject& o) {
        if (auto* cam = o.try_get<ChaseCamera>(); cam && cam->enabled())
            cam->follow(world, seconds);
        auto* c = o.try_get<VehicleController>();
        if (!c || !c->enabled()) return;
        SceneObject* sound = c->engine_sound.get();
        AudioSource* source = sound ? sound->try_get<AudioSource>() : nullptr;
        if (!source) return;
        auto* body = o.try_get<RigidBody>();
        const float speed = body ? glm::length(body->velocity) : 0.0f;
        const EngineSoundTuning& sound_tuning = c->engine_sound_tuning;
        const float target = target_revs(sound_tuning, speed, c->input().throttle, c->rev_speed);
        c->engine_revs = ease_revs(sound_tuning, c->engine_revs, target, seconds);
        source->pitch = pitch_at_revs(sound_tuning, c->engine_revs);
        source->volume = std::min(1.0f, c->engine_volume_at(speed) * sound_tuning.gain);
    });
}

void add_vehicle_systems(World& world) {
    auto contacts = std::make_shared<ContactTracker>();
    world.add_system(contacts);
    world.add_system(std::make_shared<PhysicsWorld>(contacts));
    world.add_system(std::make_shared<VehicleSystem>());
}

}  // namespace vm
