#pragma once
// A walk over the objects that are active in the hierarchy, in scene order
// (the current scene, then the persistent objects). Inactive objects are
// skipped with everything under them, so the fifty authored levels of which
// one is shown cost nothing to the systems that walk every step.

#include <functional>

namespace vm {

class SceneObject;
class World;

void for_each_active_object(const World& world, const std::function<void(SceneObject&)>& fn);

}  // namespace vm
