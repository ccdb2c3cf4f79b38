#pragma once
// Block capitals and figures made of strokes, for words that stand in the
// 3D scenes: a sign's letters, numbers over doors and painted on the
// ground. No texture: each stroke is a flat strip, so a word costs a few
// dozen triangles and merges with the rest of its material's geometry.

#include <string_view>

#include "engine/math/math.h"
#include "engine/render/mesh_builder.h"

namespace vm::content {

// The width of `text` in metres, its letters `height` metres tall.
float lettering_width(std::string_view text, float height);

// Adds `text` to `out` in the xy plane of `at`, centred on its origin, its
// fronts facing at's -z: seen looking along at's +z, the letters read along
// +x and stand up along +y (as a camera with at's rotation would see them).
// A sign on a wall faces out of it: its placement looks into the wall. A
// word painted on the ground looks down, Euler angles {90, yaw, 0}: it
// reads for someone facing `yaw`, its foot nearest them. Letters A to Z,
// figures 0 to 9, spaces and '-'; anything else throws
// std::invalid_argument naming it.
void add_lettering(MeshBuilder& out, std::string_view text, const Mat4& at, float height,
                   Color color = {1, 1, 1, 1});

}  // namespace vm::content
