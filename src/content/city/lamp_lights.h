#pragma once
// The lights that a level's (or a menu backdrop's) lamps cast: one point
// light per lamp that its builders gathered.

#include <string>
#include <vector>

#include "content/city/level_geometry.h"
#include "engine/core/scene_object.h"

namespace vm::content {

// A child `name` of `parent`, holding a child "Lamp<i>" with a point light
// for each of `lamps`.
SceneObject& build_lamp_lights(SceneObject& parent, const std::vector<Lamp>& lamps,
                               std::string name);

}  // namespace vm::content
