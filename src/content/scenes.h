#pragma once
// Registers every scene of the game with the world's scene manager.

namespace vm {
class World;
}

namespace vm::content {

void register_scenes(World& world);

}  // namespace vm::content
