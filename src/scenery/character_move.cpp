/*
 * Steps an object towards one entry of movePoints. The entry's position is read again each frame,
 * so a way point that moves is followed.
 */
#include "scenery/character_move.h"

#include "engine/core/catch_all.h"
#include "engine/core/clock.h"

namespace vm::scenery {

const ClassInfo& CharacterMove::static_class_info() {
    static const ClassInfo info = ClassInfo::define<CharacterMove>("CharacterMove")
                                      .field("movePoints", &CharacterMove::movePoints)
                                      .field("speed", &CharacterMove::speed)
                                      .field("amount", &CharacterMove::amount)
                                      .build();
    return info;
}

void CharacterMove::update() {
    catch_all([&] {
        Transform& t = object().transform();
        const Vec3 goal = movePoints[amount]->transform().position();
        // The step is capped at the distance left, so goal is not overshot: speed 2 over a 0.5
        // second frame moves at most 1 unit.
        t.set_position(move_towards(t.position(), goal, speed * time().delta_time()));
    });
}

}  // namespace vm::scenery
