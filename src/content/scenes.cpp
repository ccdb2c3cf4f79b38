#include "content/scenes.h"

#include "content/gameplay_scene.h"
#include "content/object_toggle.h"
#include "driving/register_driving.h"
#include "engine/core/world.h"
#include "progress/scene_names.h"
#include "scenery/register_scenery.h"
#include "services/analytics.h"

namespace vm::content {

void register_scenes(World& world) {
    // Scripts and scene data may name a class before any object of it exists.
    scenery::register_scenery_classes();
    register_driving_classes();
    ANALYTICS::static_class_info();
    ObjectToggle::static_class_info();

    world.scenes().register_scene(scene_name::kGamePlay,
                                  [](Scene& scene) { build_gameplay_scene(scene); });
}

}  // namespace vm::content
