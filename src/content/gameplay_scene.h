#pragma once
// The driving scene, "GamePlay" (also reached as "Gameplay"): the fifty
// levels, the four buses, the cameras, the HUD and every panel of a level,
// with the driving behaviours placed and wired. Every level and bus is
// inactive as authored; the level set-up shows the chosen ones.

#include <memory>

#include "engine/core/scene.h"

namespace vm::content {

class LevelTable;
struct ShippedLevels;

void build_gameplay_scene(Scene& scene, std::shared_ptr<const LevelTable> table);
// With these levels; when they cannot be used, a scene that says why and
// leads back to the menu.
void build_gameplay_scene(Scene& scene, const ShippedLevels& levels);
// With the levels compiled into the game.
void build_gameplay_scene(Scene& scene);

}  // namespace vm::content
