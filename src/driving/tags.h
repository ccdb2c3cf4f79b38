#pragma once
// The tags of level volumes that the bus reacts to. Compared as exact text:
// "finishline" is all lower case and "Anim" does not match "Animate".

#include <string_view>

namespace vm::tag {

// An obstacle: touching it counts as a hit.
inline constexpr std::string_view kGameOver = "GameOver";
// The level's finish line.
inline constexpr std::string_view kFinishLine = "finishline";
// A scripted animation with a short cut-scene camera.
inline constexpr std::string_view kAnim = "Anim";
// A scripted animation without a cut-scene.
inline constexpr std::string_view kAnimate = "Animate";

}  // namespace vm::tag
