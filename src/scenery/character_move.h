#pragma once
// Walks its object in a straight line at a steady speed towards a way point
// and leaves it standing there. Its orientation is not touched.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/checked_array.h"
#include "engine/core/scene_object.h"

namespace vm::scenery {

class CharacterMove : public Behaviour {
    VM_BEHAVIOUR(CharacterMove)
public:
    CheckedArray<ObjRef> movePoints;
    float speed = 0;  // world units per second

    void update() override;

private:
    std::int32_t amount = 0;  // the way point walked to
};

}  // namespace vm::scenery
