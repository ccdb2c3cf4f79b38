#pragma once

namespace vm::scenery {

// Puts every scenery behaviour class in the class registry, so that scenes
// and scripts can name them before any has been created.
void register_scenery_classes();

}  // namespace vm::scenery
