#pragma once
// The game's named sprites, drawn in code (engine/ui/sprites.h): the pedals,
// steer arrows and steering wheel, the seat-belt and engine prompts, the
// hint hand, the tick, the coin, the lock, the sound on and off icons, and
// the icons of the tool buttons. Each draws in its own unit square, tinted by
// the image's colour where it has one main colour.

namespace vm::content {

namespace sprite {
inline constexpr const char* kGasPedal = "pedal_gas";
inline constexpr const char* kBrakePedal = "pedal_brake";
inline constexpr const char* kArrowLeft = "arrow_left";
inline constexpr const char* kArrowRight = "arrow_right";
// The touch-button steering as an icon: a left and a right button side by side.
inline constexpr const char* kSteerButtons = "steer_buttons";
inline constexpr const char* kSteeringWheel = "steering_wheel";
inline constexpr const char* kSeatBelt = "seat_belt";
inline constexpr const char* kEngine = "engine";
inline constexpr const char* kHintHand = "hint_hand";
// The first level's hint over the gas pedal: the hand pointing down, its words above.
inline constexpr const char* kGasHint = "hint_hold_gas";
inline constexpr const char* kTick = "tick";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kLock = "lock";
inline constexpr const char* kSoundOn = "sound_on";
inline constexpr const char* kSoundOff = "sound_off";
inline constexpr const char* kPause = "pause";
inline constexpr const char* kCamera = "camera";
inline constexpr const char* kCabin = "cabin";
inline constexpr const char* kOutside = "outside";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kShare = "share";
inline constexpr const char* kHome = "home";
inline constexpr const char* kRestart = "restart";
inline constexpr const char* kNext = "next";
inline constexpr const char* kClose = "close";
inline constexpr const char* kStar = "star";
inline constexpr const char* kTilt = "tilt";
inline constexpr const char* kBack = "back";
inline constexpr const char* kPlay = "play";
// Three quarters of a ring: turned by an animator, it shows that something loads.
inline constexpr const char* kSpinner = "spinner";
}  // namespace sprite

// Defines every sprite above; safe to call more than once.
void define_ui_sprites();

}  // namespace vm::content
