#pragma once
// The pictures of the menu's mode and weather options and the garage's
// small bus, drawn in code as named sprites (engine/ui/sprites.h), each a
// little scene in its own rounded frame.

namespace vm::content {

namespace picture {
inline constexpr const char* kCityRoute = "mode_city_route";
inline constexpr const char* kFreeRide = "mode_free_ride";
inline constexpr const char* kRushHour = "mode_rush_hour";
inline constexpr const char* kSunny = "weather_sunny";
inline constexpr const char* kRain = "weather_rain";
inline constexpr const char* kNight = "weather_night";
}  // namespace picture

// Defines every picture above; safe to call more than once.
void define_menu_pictures();

}  // namespace vm::content
