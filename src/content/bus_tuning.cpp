#include "content/bus_tuning.h"

#include <cmath>

namespace vm::content {

namespace {

constexpr float kKmh = 1 / 3.6f;  // m/s per km/h
// Reverse pulls with about half the forward force: enough to back out of a
// bay, never a second way to race.
constexpr float kReverseShare = 0.55f;
// Letting go of both pedals slows a bus by about this much (m/s^2).
constexpr float kEngineBrakingDecel = 0.3f;
// The engine loop is made for a 12 t bus whose top gear tops out at 20 m/s.
constexpr float kSoundMass = 12000;   // kg
constexpr float kSoundRevSpeed = 20;  // m/s

}  // namespace

VehicleTuning vehicle_tuning(const BusData& bus) {
    const BusHandling& h = bus.handling;
    VehicleTuning t;
    t.front_axle = bus.wheels.front_axle;
    t.wheelbase = bus.wheels.wheelbase;
    t.track = bus.wheels.track;
    t.wheel_radius = bus.wheels.radius;

    t.suspension_rest_length = h.suspension.travel;
    t.suspension_stiffness = h.suspension.stiffness;
    t.suspension_damping = h.suspension.damping;
    t.suspension_compression = h.suspension.damping;

    t.max_drive_force = h.pulling_force * 1000;
    t.max_power = h.engine_power * 1000;
    t.top_speed = h.top_speed * kKmh;
    t.reverse_force = t.max_drive_force * kReverseShare;

    t.max_brake_force = h.brake_force * 1000;
    t.engine_braking = kEngineBrakingDecel * h.mass;
    t.drag_area = h.drag_coefficient * bus.body.width * bus.body.height;

    t.max_steer_degrees = h.steering_lock;
    t.max_cornering = h.cornering;
    return t;
}

float engine_rev_speed(const BusData& bus) {
    return bus.handling.top_speed * kKmh;
}

EngineSoundTuning engine_sound(const BusData& bus) {
    EngineSoundTuning t;
    const float deeper = std::pow(kSoundMass / bus.handling.mass, 0.2f);
    t.idle_pitch *= deeper;
    t.max_pitch *= deeper;
    const float later = engine_rev_speed(bus) / kSoundRevSpeed;
    for (float& shift : t.shift_speeds)
        shift *= later;
    return t;
}

}  // namespace vm::content
