#pragma once
// The game's UI colours, one palette for the menu and the driving scene:
// deep blue panels with a light edge, saturated candy-coloured buttons, gold
// for coins and highlights, white text with a soft shadow.

#include "engine/math/math.h"

namespace vm::content::menu_palette {

inline constexpr Color kClear{0, 0, 0, 0};
// Full-screen panels that replace the view behind them.
inline constexpr Color kBackdrop{0.05f, 0.08f, 0.16f, 0.94f};
// A dimming layer over the view while a dialog is up.
inline constexpr Color kDim{0.01f, 0.02f, 0.06f, 0.55f};
// Dialogs and cards over the view, and their light edge.
inline constexpr Color kDialog{0.12f, 0.18f, 0.33f, 1};
inline constexpr Color kCard{0.1f, 0.15f, 0.28f, 0.9f};
inline constexpr Color kEdge{0.55f, 0.7f, 1.0f, 0.35f};
// Chips over the driving view: counters, indicators, small tool buttons.
inline constexpr Color kChip{0.06f, 0.09f, 0.17f, 0.78f};
inline constexpr Color kChipEdge{0.75f, 0.85f, 1.0f, 0.45f};
// Buttons: go on, leave or go back, options to pick, dangerous, buy.
inline constexpr Color kGreen{0.2f, 0.72f, 0.33f, 1};
inline constexpr Color kGrey{0.38f, 0.44f, 0.56f, 1};
inline constexpr Color kOption{0.22f, 0.5f, 0.95f, 1};
inline constexpr Color kRed{0.9f, 0.28f, 0.24f, 1};
inline constexpr Color kOrange{1.0f, 0.62f, 0.15f, 1};
// Coins, and the wash inside the gold frame that prompts a pick.
inline constexpr Color kGold{1.0f, 0.78f, 0.2f, 1};
inline constexpr Color kGlow{1.0f, 0.85f, 0.3f, 0.1f};
inline constexpr Color kLock{0.08f, 0.1f, 0.16f, 0.9f};
// Texts: on panels, quieter lines, on light cards.
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kTextDim{0.75f, 0.82f, 0.95f, 1};
inline constexpr Color kInk{0.1f, 0.12f, 0.18f, 1};
// A light card (the share sheet), and icons on buttons.
inline constexpr Color kPaper{0.97f, 0.97f, 0.99f, 1};
inline constexpr Color kIcon{1, 1, 1, 1};
// The empty part of a rating bar.
inline constexpr Color kBarTrack{1, 1, 1, 0.15f};

}  // namespace vm::content::menu_palette
