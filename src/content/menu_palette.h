#pragma once
// The menu scene's colours, shared by its builders.

#include "engine/math/math.h"

namespace vm::content::menu_palette {

inline constexpr Color kClear{0, 0, 0, 0};
// Full-screen panels that replace the view behind them.
inline constexpr Color kBackdrop{0.05f, 0.08f, 0.14f, 0.94f};
// Dialogs and cards over the view.
inline constexpr Color kDialog{0.1f, 0.14f, 0.24f, 0.97f};
inline constexpr Color kCard{0.1f, 0.14f, 0.24f, 0.9f};
// Buttons: go on, leave or go back, options to pick, dangerous.
inline constexpr Color kGreen{0.16f, 0.62f, 0.3f, 1};
inline constexpr Color kGrey{0.35f, 0.38f, 0.45f, 1};
inline constexpr Color kOption{0.2f, 0.45f, 0.85f, 1};
inline constexpr Color kRed{0.75f, 0.22f, 0.2f, 1};
// Coins, and the glow that prompts a pick.
inline constexpr Color kGold{0.95f, 0.75f, 0.2f, 1};
inline constexpr Color kGlow{1.0f, 0.85f, 0.3f, 0.55f};
inline constexpr Color kLock{0.1f, 0.1f, 0.12f, 0.9f};
// The empty part of a rating bar.
inline constexpr Color kBarTrack{1, 1, 1, 0.15f};

}  // namespace vm::content::menu_palette
