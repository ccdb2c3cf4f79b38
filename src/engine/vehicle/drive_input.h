#pragma once
// What a vehicle is asked to do in one step, whoever asks: the player's
// chosen input scheme, the keyboard, or an autopilot.

namespace vm {

struct DriveInput {
    float throttle = 0;  // 0 to 1
    float brake = 0;     // 0 to 1; held at a standstill it reverses
    float steer = 0;     // -1 full left to 1 full right
};

// Where the player's drive input comes from. The numbers are the ones the
// game passes when the player picks a scheme.
enum class InputScheme {
    // Before any choice: the on-screen buttons, as for TouchButtons.
    Default = -1,
    TouchButtons = 0,
    Tilt = 1,
    SteeringWheel = 2,
};

}  // namespace vm
