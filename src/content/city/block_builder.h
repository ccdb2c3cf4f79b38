#pragma once
// The buildings of a block, made from its seed: terraces of narrow houses
// in many colours with shops below, detached houses in gardens, office
// blocks and towers, warehouses in their yards, parks, squares and a
// church. Each building is also a solid box.

#include "content/city/level_data.h"
#include "content/city/level_geometry.h"

namespace vm::content {

void build_block(const BlockData& block, LevelGeometry& out);

// A tree: trunk and crown, `height` metres tall. Streets, parks and squares share it.
void add_tree(LevelGeometry& out, const Vec3& at, float height, std::uint32_t seed);

}  // namespace vm::content
