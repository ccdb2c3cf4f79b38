#pragma once
// Circles its object about the world up axis around the point where the
// target stood when the scene started, always facing that point.

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace vm::scenery {

class CameraRotate : public Behaviour {
    VM_BEHAVIOUR(CameraRotate)
public:
    static constexpr float kDegreesPerSecond = 20;
    // Normalised by the turn, so only its direction matters.
    static constexpr Vec3 kAxis{0, 0.8f, 0};

    ObjRef target;
    float speedMod = 1;

    void start() override;
    void update() override;

private:
    Vec3 point{0, 0, 0};  // world position, fixed at the start
};

}  // namespace vm::scenery
