#pragma once
// The bus's trigger responses: a hit on an obstacle, the finish line, and
// the two kinds of scripted-animation triggers. It runs the three seconds
// between the decisive contact and the end panel, then hands over to the
// level flow controller. Each bus carries one; the one on the bus in play is
// the live one.

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"

namespace vm {

class PlayerCollision : public Behaviour {
    VM_BEHAVIOUR(PlayerCollision)
public:
    // Seconds after a counted hit: the hit sound stops, and hits count again.
    static constexpr float kHitSoundSeconds = 1.149f;
    static constexpr float kHitGraceSeconds = 5;
    // Seconds from the decisive contact (or cut-scene start) to what follows.
    static constexpr float kEndSequenceSeconds = 3;
    static constexpr float kCutSceneSeconds = 3;

    ObjRef fadepanel;
    ObjRef failsound;
    ObjRef compsound;
    ObjRef Controls;
    ObjRef fadeImage;
    ObjRef Bus_Body_Trigger;  // carries the bus body's box volume

    static inline Instance<PlayerCollision> instance{"PlayerCollision"};
    // Whether an obstacle contact counts as a hit; false during the hit grace.
    static inline bool startcollide = true;

    void wake() override;
    void start() override;
    void on_contact(Volume& other) override;

    void DelayCollide();
    void failMenu();

private:
    void StartPlay();
    void completeMenu();
    void LvlCom();
    void LvlFail();
};

}  // namespace vm
