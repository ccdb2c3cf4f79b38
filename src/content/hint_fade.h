#pragma once
// The first level's hint hand over the gas pedal goes once the player has
// found the pedal: the first time the pedal is held while the hint shows,
// the hint's animator fades it out, and it stays gone. Its image stays
// enabled, as the level flow left it; only its drawing fades.

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm::content {

class HintFade : public Behaviour {
    VM_BEHAVIOUR(HintFade)
public:
    // The states of the hint's animator: fading out, and gone (the entry
    // state once faded, should the hint come into play again).
    static constexpr const char* kFadeState = "Fade";
    static constexpr const char* kGoneState = "Gone";

    // The pedal whose first hold sends the hint away (a Button).
    ObjRef pedal;

    void update() override;

private:
    bool faded_ = false;
};

}  // namespace vm::content
