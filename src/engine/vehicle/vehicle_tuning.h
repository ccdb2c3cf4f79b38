#pragma once
// How a vehicle is built and how it drives: its wheels and suspension, its
// engine, brakes and steering. The defaults are a 12 m city bus of about
// 12 t (the mass itself is the rigid body's): it pulls away briskly, is held
// to about 55 km/h in town, stops from there in about 13 m and steers less
// the faster it goes, so that a full turn of the wheel never spins it.
//
// Places are in the vehicle's own space, metres from its origin: x right,
// y up, z forward; the origin sits on the ground when the bus stands at rest.

namespace vm {

struct VehicleTuning {
    // Wheels.
    float front_axle = 3;  // metres ahead of the origin
    float wheelbase = 6;   // metres from the front axle back to the rear (driven) axle
    float track = 2.1f;    // metres between the left and right wheels
    float wheel_radius = 0.5f;

    // Suspension, per wheel. Stiffness and damping are per kilogram of the
    // vehicle: 20 N/m per kg lets a wheel sink g / 80, about 12 cm, at rest.
    float suspension_rest_length = 0.3f;  // metres of travel below the wheel's mount
    float suspension_stiffness = 20;      // N per metre per kg
    float suspension_damping = 2.3f;      // N s per metre per kg, extending
    float suspension_compression = 2.3f;  // N s per metre per kg, compressing
    // Tyre friction: the share of a wheel's load it can push or brake with.
    float tyre_grip = 1.1f;

    // Engine, at the rear wheels together.
    float max_drive_force = 32000;  // N: about 2.7 m/s^2 for 12 t when pulling away
    float max_power = 180000;       // W: the drive force falls off with speed above ~5.6 m/s
    float top_speed = 15.5f;        // m/s (56 km/h): the governor fades the drive out near it
    float governor_band = 1;        // m/s below the top speed where the fading starts
    float reverse_force = 18000;    // N
    float max_reverse_speed = 5;    // m/s

    // Brakes and losses, at all wheels together.
    float max_brake_force = 90000;      // N: about 7.5 m/s^2 for 12 t
    float engine_braking = 3600;        // N while neither pedal is held
    float rolling_resistance = 0.012f;  // share of the weight
    float drag_area = 5;                // drag coefficient x frontal area, m^2
    // Below this speed (m/s) the vehicle counts as standing: the brake pedal
    // then reverses, and the gas pedal drives forward again.
    float standstill_speed = 0.3f;

    // Steering of the front wheels.
    float max_steer_degrees = 35;  // at full lock, at low speed
    // The sideways acceleration (m/s^2) that a full lock may ask for at speed:
    // above about 6 m/s the lock shrinks with the square of the speed.
    float max_cornering = 4.5f;
    float steer_rate_degrees = 90;  // per second, turning the wheels either way
};

}  // namespace vm
