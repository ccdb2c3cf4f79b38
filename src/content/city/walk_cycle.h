#pragma once
// A walker's legs swinging while its walk plays (its Animation, which an
// "Object_stop" volume stops) and it is on the move; standing, they hang
// straight.

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace vm::content {

class WalkCycle : public Behaviour {
    VM_BEHAVIOUR(WalkCycle)
public:
    static constexpr float kSwingDegrees = 26;

    ObjRef left_leg, right_leg;

    void late_update() override;

private:
    Vec3 last_{0, 0, 0};
    bool seen_ = false;
};

}  // namespace vm::content
