#pragma once
// The bus depot behind the main menu and the garage, in evening light: the
// hall with its doors and lit sign, the office, the yard round the
// turntable with its paint, lamps, fuel island, bus wash and parked buses,
// the fence, a street and the town beyond. All of it still, under one
// object "Depot" that the renderer merges into a few draws.

#include "engine/core/scene.h"

namespace vm::content {

void build_depot(Scene& scene);

}  // namespace vm::content
