#pragma once
// A trigger that stops the animation of any object tagged "Object_stop"
// that enters it.

#include <string_view>

#include "engine/core/behaviour.h"

namespace vm::scenery {

class StopAnim : public Behaviour {
    VM_BEHAVIOUR(StopAnim)
public:
    // Compared as exact text: "object_stop" stops nothing.
    static constexpr std::string_view kStopTag = "Object_stop";

    void on_contact(Volume& other) override;
};

}  // namespace vm::scenery
