#pragma once
// The controller of the menu scene. (Being completed: its handlers land with
// the menu scene; the class-wide level count is what the driving scene reads.)

#include <cstdint>

#include "engine/core/behaviour.h"

namespace vm {

class GuiManager : public Behaviour {
    VM_BEHAVIOUR(GuiManager)
public:
    // Number of levels: the length of the menu's lock array plus 1, set when
    // the menu scene wakes; lives for the whole process.
    static inline std::int32_t totalLevel = 0;
};

}  // namespace vm
