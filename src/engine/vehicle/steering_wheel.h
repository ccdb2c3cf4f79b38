#pragma once
// An on-screen steering wheel: the player grabs it (a PointerEvents area on
// the same object) and turns it by dragging around its centre. Let go, it
// springs back to straight ahead. The vehicle system moves it each frame.

#include "engine/core/behaviour.h"

namespace vm {

class World;

class SteeringWheel : public Component {
    VM_COMPONENT(SteeringWheel)
public:
    float max_angle = 270;     // degrees either way at full lock
    float return_speed = 540;  // degrees per second back to centre once released

    // -1 full left to 1 full right.
    float steer() const;
    // Degrees, clockwise on screen.
    float angle() const { return angle_; }

    // Follows the pointer that holds the wheel, or springs back; `seconds`
    // of real time since the last call.
    void follow_pointer(World& world, double seconds);

private:
    void follow(World& world, double seconds);

    float angle_ = 0;
    bool grabbed_ = false;
    float last_pointer_angle_ = 0;  // degrees, where the holding pointer was
};

}  // namespace vm
