/*
 * Links a component to its object's world: enabling and destroying change a flag here and notify
 * the world, if there is one.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

World* Component::world() const {
    return object_ ? object_->world() : nullptr;
}

World& Component::world_or_throw() const {
    if (World* w = world()) return *w;
    throw DeadInstance(std::string(type_name()) + " is not in a world");
}

void Component::set_enabled(bool enabled) {
    // Setting the same value again stops here, so on_enabled_changed runs only on a real change,
    // with the new value already stored.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* w = world()) w->mark_lifecycle_dirty();
    on_enabled_changed();
}

bool Component::active_and_enabled() const {
    return enabled_ && !destroyed() && object_ && object_->active_in_hierarchy();
}

void Component::destroy() {
    if (destroyed()) return;
    mark_destroyed();
    if (World* w = world()) w->mark_garbage();
}

}  // namespace vm
