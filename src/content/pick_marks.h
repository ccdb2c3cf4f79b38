#pragma once
// Marks the card of a panel that the player picked last: the mode, weather
// and level cards show the game's pick mark (a gold ring and a tick) on the
// one picked. Their handlers do not say which card was pressed (every mode
// card calls the same handler), so each card's button also calls Pick with
// the card's index. A pick lasts while `shown_with` is shown, the button the
// pick brings up (continue, start): every way into a panel hides that button
// again, and the mark goes with it, as the pick does.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm::content {

class PickMarks : public Behaviour {
    VM_BEHAVIOUR(PickMarks)
public:
    // One mark per card, by the index its button passes; all authored hidden.
    ObjArray marks;
    ObjRef shown_with;

    // Shows the mark of card `index` and hides the others.
    void Pick(std::int32_t index);
    // After the frame's handlers and delayed calls, before drawing.
    void late_update() override;

private:
    void show(int index);
    int picked_ = -1;
};

}  // namespace vm::content
