#pragma once
// Spins its object about its own forward (z) axis at a steady speed.

#include "engine/core/behaviour.h"

namespace vm::scenery {

class rotate : public Behaviour {
    VM_BEHAVIOUR(rotate)
public:
    float turnSpeed = 1;  // degrees per second

    void update() override;
};

}  // namespace vm::scenery
