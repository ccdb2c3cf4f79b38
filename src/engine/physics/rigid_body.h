#pragma once
// A body moved by physics. A kinematic body is held still by physics (only
// code moves it); making it dynamic again releases it with no velocity.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

class RigidBody : public Component {
    VM_COMPONENT(RigidBody)
public:
    float mass = 1;  // kg
    bool use_gravity = true;

    bool kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic) {
        if (kinematic_ == kinematic) return;
        kinematic_ = kinematic;
        velocity = {0, 0, 0};
        angular_velocity = {0, 0, 0};
        ++kinematic_changes_;
    }
    // Physics does not turn a frozen body; a frozen vehicle it turns about
    // its up axis alone, where its wheels steer it, and never tips it over.
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool freeze) { freeze_rotation_ = freeze; }

    Vec3 velocity{0, 0, 0};          // m/s
    Vec3 angular_velocity{0, 0, 0};  // rad/s
    // Bumped at each switch, so the physics layer notices a switch even when
    // the flag went back and forth within one frame.
    unsigned kinematic_changes() const { return kinematic_changes_; }

private:
    bool kinematic_ = false;
    bool freeze_rotation_ = false;
    unsigned kinematic_changes_ = 0;
};

}  // namespace vm
