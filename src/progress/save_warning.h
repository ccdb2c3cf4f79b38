#pragma once
// Told to the player when the preference store could not be opened and the
// run keeps its progress in memory only. The application provides it as a
// world service only then; the menu shows it once a run.

#include <string>

namespace vm {

struct SaveWarning {
    // Why progress is not kept, in a player's words ("the disk is full").
    std::string reason;
    // The player has closed the notice this run.
    bool told = false;
};

}  // namespace vm
