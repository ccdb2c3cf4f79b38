#include "content/scenes.h"

#include "engine/core/world.h"
#include "scenery/register_scenery.h"

namespace vm::content {

void register_scenes(World& world) {
    // Scripts and scene data may name a class before any object of it exists.
    scenery::register_scenery_classes();
    (void)world;
}

}  // namespace vm::content
