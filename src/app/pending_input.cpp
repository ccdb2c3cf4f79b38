/*
 * Takes the queue first, so a push made while applying waits a frame.
 */
#include "app/pending_input.h"

namespace vm::app {

void PendingInput::frame_begin(World& world) {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& apply : pending)
        apply(world);
}

}  // namespace vm::app
