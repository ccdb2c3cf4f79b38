/*
 * Forwards a bus contact to the world, which dispatches it.
 */
#include "app/scenario/scenario_host.h"

#include "engine/core/world.h"

namespace vm::app {

void ScenarioHost::begin_contact(SceneObject& bus, Volume& other) {
    world().dispatch_contact(bus, other);
}

}  // namespace vm::app
