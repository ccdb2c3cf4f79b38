#pragma once
// The names every scene load uses. Loading ignores letter case, so the
// driving scene is reached both as "GamePlay" (from the menu) and as
// "Gameplay" (its own restart and next-level loads).

namespace vm::scene_name {

// The scene the game starts in; never loaded by name by the game itself.
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGamePlay = "GamePlay";
inline constexpr const char* kGameplayReload = "Gameplay";

}  // namespace vm::scene_name
