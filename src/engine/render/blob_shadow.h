#pragma once
// A soft dark patch on the ground under its object (vehicles, props): the
// cheap stand-in for cast shadows, drawn while the object is active.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

class BlobShadow : public Component {
    VM_COMPONENT(BlobShadow)
public:
    Vec2 size{3, 12};         // metres across (x) and along (z) the object
    float ground_offset = 0;  // metres from the object's origin down to the ground
    float strength = 0.55f;   // darkness at the centre, 0 to 1
};

}  // namespace vm
