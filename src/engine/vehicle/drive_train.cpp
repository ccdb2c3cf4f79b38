/*
 * Turns one step's pedals and steer into forces and a front-wheel angle. The input is cleaned
 * first, then the kept wheel angle swings towards the angle asked for, and last one pedal case is
 * picked by the direction of travel. That angle is the only thing that changes from step to step,
 * so each vehicle needs its own DriveTrain, stepped in order.
 */
#include "engine/vehicle/drive_train.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace vm {

namespace {

constexpr float kGravity = 9.81f;    // m/s^2
constexpr float kAirDensity = 1.2f;  // kg/m^3

// A pedal's travel; anything that is not a number counts as let go.
float travel(float pedal) {
    return std::isfinite(pedal) ? std::clamp(pedal, 0.0f, 1.0f) : 0.0f;
}

// 1 well below `limit` m/s, fading to 0 over the last `band` m/s.
float governed(float speed, float limit, float band) {
    if (band <= 0) return speed < limit ? 1.0f : 0.0f;
    // With a limit of 25 and a band of 2, 24 m/s gives 0.5.
    return std::clamp((limit - speed) / band, 0.0f, 1.0f);
}

}  // namespace

float DriveTrain::steer_limit(float speed) const {
    const float lock = glm::radians(tuning_.max_steer_degrees);
    const float v2 = speed * speed;
    if (v2 < 1e-6f) return lock;
    // Turning at angle a asks for speed^2 * tan(a) / wheelbase sideways; this is the angle where
    // that equals max_cornering. A wheelbase of 6 m and 3 m/s^2 at 10 m/s give atan(0.18), about
    // 10 degrees.
    return std::min(lock, std::atan(tuning_.wheelbase * tuning_.max_cornering / v2));
}

float DriveTrain::resistance(float speed, float mass) const {
    return tuning_.rolling_resistance * mass * kGravity +
           0.5f * kAirDensity * tuning_.drag_area * speed * speed;
}

float DriveTrain::engine_force(float throttle, float speed) const {
    const float v = std::max(speed, 0.0f);
    float force = tuning_.max_drive_force;
    // Power is force times speed, so above max_power / max_drive_force the force falls as 1 / v.
    // Comparing products leaves a standstill out of the division.
    if (tuning_.max_power < force * v) force = tuning_.max_power / v;
    return throttle * force * governed(v, tuning_.top_speed, tuning_.governor_band);
}

DriveCommand DriveTrain::step(const DriveInput& input, float speed, float mass, float seconds) {
    const float gas = travel(input.throttle);
    const float brake = travel(input.brake);
    const float steer = std::isfinite(input.steer) ? std::clamp(input.steer, -1.0f, 1.0f) : 0.0f;
    if (!std::isfinite(speed)) speed = 0;

    DriveCommand out;
    const float turn = glm::radians(tuning_.steer_rate_degrees) * std::max(seconds, 0.0f);
    // The limit shrinks as speed rises, so a steer held steady still unwinds the wheels, at no
    // more than `turn` a step.
    steer_ += std::clamp(steer * steer_limit(speed) - steer_, -turn, turn);
    out.steer = steer_;

    const float losses = resistance(speed, mass);
    const float stand = tuning_.standstill_speed;
    const bool forward = speed > stand;
    const bool backward = speed < -stand;
    const float reverse = brake * tuning_.reverse_force *
                          governed(-speed, tuning_.max_reverse_speed, tuning_.governor_band);
    out.brake_force = losses;
    // Inside the standstill band both flags are false, so a brake held while rolling forward turns
    // into reverse drive once speed falls to `stand`.
    if (forward && brake > 0)
        out.brake_force += brake * tuning_.max_brake_force;
    else if (backward && gas > 0)
        out.brake_force += gas * tuning_.max_brake_force;
    else if (!backward && gas > 0)
        out.drive_force = engine_force(gas, speed);
    else if (!forward && brake > 0)
        out.drive_force = -reverse;
    else
        out.brake_force += tuning_.engine_braking;
    return out;
}

}  // namespace vm
