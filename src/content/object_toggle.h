#pragma once
// Shows or hides one scene object when a button calls it: the scene's way
// of opening a panel that no game code opens (the control settings).

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm::content {

class ObjectToggle : public Behaviour {
    VM_BEHAVIOUR(ObjectToggle)
public:
    ObjRef target;

    void Show();
    void Hide();
};

}  // namespace vm::content
