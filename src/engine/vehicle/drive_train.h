#pragma once
// Turns the pedals and the steer of a DriveInput into what the wheels do in
// one fixed step: a drive force at the driven wheels, a brake force at all of
// them, and the front wheels' angle. It knows nothing of how the wheels are
// simulated; the physics layer applies the result.
//
// The pedals work as on an automatic with a reversing brake:
//   moving forward   gas drives, the brake brakes (the brake wins if both);
//   moving backward  the brake drives backward, gas brakes;
//   standing still   gas drives forward, else the brake reverses.
// With neither pedal the engine brakes gently. Rolling resistance and air
// drag always act against the motion.

#include "engine/vehicle/drive_input.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace vm {

struct DriveCommand {
    float drive_force = 0;  // N along the heading at the driven wheels; negative backward
    float brake_force = 0;  // N at all wheels together, against the motion
    float steer = 0;        // radians at the front wheels, positive to the right
};

class DriveTrain {
public:
    explicit DriveTrain(const VehicleTuning& tuning) : tuning_(tuning) {}

    // One step of `seconds` for a vehicle of `mass` kg moving at `speed` m/s
    // along its heading (negative backward).
    DriveCommand step(const DriveInput& input, float speed, float mass, float seconds);

    // The largest front-wheel angle (radians) at `speed` m/s.
    float steer_limit(float speed) const;
    // Against the motion at `speed`, N, without brakes or engine braking.
    float resistance(float speed, float mass) const;
    const VehicleTuning& tuning() const { return tuning_; }

private:
    float engine_force(float throttle, float speed) const;

    VehicleTuning tuning_;
    float steer_ = 0;  // radians, where the wheels point now
};

}  // namespace vm
