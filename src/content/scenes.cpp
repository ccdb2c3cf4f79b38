#include "content/scenes.h"

#include "engine/core/world.h"

namespace vm::content {

void register_scenes(World& world) {
    // Each scene builder adds itself here as it lands.
    (void)world;
}

}  // namespace vm::content
