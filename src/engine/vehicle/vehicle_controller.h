#pragma once
// The drivable part of a vehicle: where its drive input comes from, how it
// is built and tuned to drive, and how loud its engine is. The physics layer
// reads input() every fixed step and drives the vehicle's rigid body (on the
// same object) by it; this component never moves anything.
//
// The input scheme is class-wide: picking one applies to every vehicle
// from then on, for the rest of the process, across scene changes.

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/vehicle/drive_input.h"
#include "engine/vehicle/engine_sound.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace vm {

class Input;

class VehicleController : public Component {
    VM_COMPONENT(VehicleController)
public:
    static void select_input_scheme(InputScheme scheme) { scheme_ = scheme; }
    static InputScheme input_scheme() { return scheme_; }

    // Wheels, engine, brakes and steering; read when the physics layer
    // builds the vehicle (each time it is released or comes into play).
    VehicleTuning tuning;

    // Engine-sound volume (0 to 1) at idle and at `rev_speed`; the sound
    // blends between the two with the vehicle's speed.
    float idle_engine_volume = 0.1f;
    float max_engine_volume = 0.5f;
    float rev_speed = 20;  // m/s
    // The looping engine sound: an object with an AudioSource.
    ObjRef engine_sound;
    // Its pitch with the revs, and its level against the rest of the mix.
    EngineSoundTuning engine_sound_tuning;
    // The revs as heard (0 idle to 1 maximum), eased by the vehicle system.
    float engine_revs = 0;

    // On-screen controls. The pedals count in every scheme; the steer
    // buttons only for touch buttons, the wheel (a SteeringWheel) only for
    // the steering-wheel scheme.
    ObjRef gas_pedal;
    ObjRef brake_pedal;
    ObjRef steer_left;
    ObjRef steer_right;
    ObjRef steering_wheel;
    // Steer per g of sideways gravity when tilting: 0.5 g (about 30 degrees)
    // gives full lock.
    float tilt_sensitivity = 2;

    // What is drawn of the drive, turned each frame by the vehicle system.
    // Each object's local rotation is set outright, so author its rest pose
    // (a tilted steering column, a needle's zero) on its parent.
    //   steer_pivots     about their up axis by the front wheels' angle
    //   wheels           about their axle (x) as far as the vehicle has rolled
    //   steering_column  about its z axis by the front wheels' angle times
    //                    `steering_ratio`, clockwise for a right turn
    //   speed_needle     about its z axis, `needle_degrees_per_kmh` a km/h
    //   standing_lamp    shown while the vehicle stands still (doors may open)
    std::vector<ObjRef> steer_pivots;
    std::vector<ObjRef> wheels;
    ObjRef steering_column;
    float steering_ratio = 12;
    ObjRef speed_needle;
    float needle_degrees_per_kmh = 2.25f;
    ObjRef standing_lamp;

    // The front wheels' angle, degrees, positive to the right: the physics
    // writes it at each step while the vehicle drives.
    float wheel_steer_degrees() const { return wheel_steer_degrees_; }
    void set_wheel_steer_degrees(float degrees) { wheel_steer_degrees_ = degrees; }
    // Turns the drawn parts for a frame of `seconds` at `speed` m/s along
    // the heading (negative backward).
    void pose_drawn_parts(float seconds, float speed);

    // Input from outside the player's controls (an autopilot); while set it
    // replaces them entirely.
    void set_external_input(std::optional<DriveInput> input) { external_ = input; }
    const std::optional<DriveInput>& external_input() const { return external_; }

    // Reads the chosen scheme, the on-screen controls, the keyboard and a controller,
    // or the external input when one is set; keeps the result as input().
    const DriveInput& read_input(const Input& input);
    const DriveInput& input() const { return input_; }

    // The engine sound's volume at `speed` m/s.
    float engine_volume_at(float speed) const;

private:
    static inline InputScheme scheme_ = InputScheme::Default;

    std::optional<DriveInput> external_;
    DriveInput input_;
    float wheel_steer_degrees_ = 0;
    float roll_degrees_ = 0;
};

}  // namespace vm
