#pragma once
// Where a body is and which way it is turned, in world space.

#include "engine/math/math.h"

namespace vm {

struct Pose {
    Vec3 position{0, 0, 0};  // metres
    Quat rotation{1, 0, 0, 0};
};

}  // namespace vm
