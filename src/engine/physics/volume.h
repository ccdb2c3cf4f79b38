#pragma once
// Collision volumes. A trigger volume reports contacts (to the behaviours of
// both objects) but does not push anything; a solid one collides.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

class Volume : public Component {
public:
    bool is_trigger = false;
};

// An axis-aligned box in the object's own space.
class BoxVolume : public Volume {
    VM_COMPONENT(BoxVolume)
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
};

}  // namespace vm
