#pragma once
// Every key the game keeps in the preference store. Keys are case-sensitive.

#include <string>

namespace vm::pref_key {

// The level to play next, or being played: 1 to 50.
inline constexpr const char* kLevelNumber = "levelNumber";
// The highest level number completed; level k is open when k <= this + 1.
inline constexpr const char* kLevelPlayed = "LevelPlayed";
// Index of the selected bus, from 0.
inline constexpr const char* kCurrentPlayer = "CurrentPlayer";
// The coin balance.
inline constexpr const char* kCoins = "coin_collect";
// Sound on (1) or off (0).
inline constexpr const char* kSound = "Sound";
// 1 once the reward gift has been claimed.
inline constexpr const char* kReward = "Reward";
// The control scheme: the one of these three that holds 1.
inline constexpr const char* kTilt = "tilt";
inline constexpr const char* kButtons = "btns";
inline constexpr const char* kSteering = "steering";

// "Player1" for the bus at index 0: 1 when that bus is owned.
inline std::string bus_owned(int bus_index) {
    return "Player" + std::to_string(bus_index + 1);
}

}  // namespace vm::pref_key
