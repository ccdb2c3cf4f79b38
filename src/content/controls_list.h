#pragma once
// The list of what the keys, the pointer and a controller do, as widgets:
// two columns (the keyboard; the pointer and a controller) filling `area`.

#include "content/scene_kit.h"

namespace vm::content {

SceneObject& build_controls_list(SceneObject& parent, const Place& area);

}  // namespace vm::content
