/*
 * Walks the scene trees depth first, parents before children, and passes each live, active object
 * to the callback.
 */
#include "engine/core/active_objects.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

namespace {

void walk(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    // The object's own flag is enough: the walk reaches a child only through active parents.
    if (o.destroyed() || !o.active_self()) return;
    fn(o);
    for (const auto& child : o.children())
        walk(*child, fn);
}

}  // namespace

void for_each_active_object(const World& world, const std::function<void(SceneObject&)>& fn) {
    for (const auto& root : world.scene().roots())
        walk(*root, fn);
    for (const auto& root : const_cast<World&>(world).persistent_scene().roots())
        walk(*root, fn);
}

}  // namespace vm
