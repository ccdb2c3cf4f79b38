#pragma once
// The one list of the game's behaviour classes. Scripts and scene data name a
// class before any object of it exists, so every class is registered by name
// here, once, when the scenes are registered. A test checks that every class
// declared with VM_BEHAVIOUR under src/ is on this list.

#include <vector>

namespace vm {
class ClassInfo;
}  // namespace vm

namespace vm::content {

// Every behaviour class of the game, registered in the process-wide class
// registry (defining a class's table registers it).
const std::vector<const ClassInfo*>& behaviour_classes();

}  // namespace vm::content
