#pragma once
// The parts of a level that move or sound, each under its own child of the
// level root (see level_builder.h).

#include "content/city/level_data.h"

namespace vm {
class SceneObject;
}

namespace vm::content {

void build_cut_scenes(SceneObject& root, const LevelData& level);
void build_animated(SceneObject& root, const LevelData& level);
void build_walkers(SceneObject& root, const LevelData& level);
void build_movers(SceneObject& root, const LevelData& level);
void build_level_sounds(SceneObject& root, const LevelData& level);

// Animator states of the cut-scenes and of what opens.
inline constexpr const char* kCrossState = "Cross";
inline constexpr const char* kTrainState = "TrainPasses";
inline constexpr const char* kOpenState = "Open";
inline constexpr const char* kLowerState = "Lower";
// Degrees a barrier's arm stands up when open.
inline constexpr float kArmRaised = 82;

}  // namespace vm::content
