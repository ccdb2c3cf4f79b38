#pragma once
// What must hold in the game in play at any moment, apart from the store:
// the clock runs at time scale 1, the master volume is on or off, and a
// level ends one way only.

#include <optional>
#include <string>

namespace vm {
class World;
}

namespace vm::app {

// The first thing that does not hold, or nullopt.
std::optional<std::string> play_fault(World& world);

}  // namespace vm::app
