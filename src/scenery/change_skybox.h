#pragma once
// Gives the scene its sky and light mood once, when it wakes: the sky
// material, the ambient colour and one directional light's colour, evening
// or neutral white, and optionally the rain effect.

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace vm::scenery {

class ChangeSkybox : public Behaviour {
    VM_BEHAVIOUR(ChangeSkybox)
public:
    // The evening ambient keeps alpha 0, as the scenes were tuned with it.
    static inline const Color kEveningAmbient = Color::from_bytes(253, 233, 228, 0);
    static inline const Color kEveningLight = Color::from_bytes(116, 116, 112, 255);
    static inline const Color kNeutral = Color::from_bytes(255, 255, 255, 255);

    MaterialRef skybox1;
    ObjRef rain;
    bool raining = false;
    bool evening = false;
    ObjRef directionLight;

    static inline Instance<ChangeSkybox> instance{"ChangeSkybox"};

    void wake() override;
};

}  // namespace vm::scenery
