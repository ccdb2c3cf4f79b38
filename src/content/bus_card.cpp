/*
 * Turns a bus's entry into what the garage shows: texts and bar ratings. The driving figures come
 * from the same tuning step for every bus, then each is formatted for reading and rated on a fixed
 * scale. The ratings use the unrounded figures, so a bar can differ slightly between two buses
 * with the same text.
 */
#include "content/bus_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/bus_tuning.h"

namespace vm::content {

namespace {

// Where the bars are empty and full.
constexpr float kSlowest = 30, kFastest = 110;         // km/h
constexpr float kSluggish = 12, kNimble = 4;           // s from rest to 50 km/h
constexpr float kWidestTurn = 30, kTightestTurn = 10;  // m
constexpr float kMostPassengers = 100;

// The scale may run downwards, as 12 s to 4 s does: 6 s gives (6 - 12) / (4 - 12) = 0.75. The ends
// must differ, or this divides by zero.
float rating(float value, float empty, float full) {
    return std::clamp((value - empty) / (full - empty), 0.0f, 1.0f);
}

std::string fixed(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

}  // namespace

BusCard bus_card(const BusData& bus) {
    BusCard card;
    card.name = bus.name;
    card.kind = bus.kind;
    card.figures = drive_figures(vehicle_tuning(bus), bus.handling.mass);
    const DriveFigures& f = card.figures;
    const float kmh = f.top_speed * 3.6f;
    // Rounded first so that halves go up: 62.5 shows as 63, where printf alone may give 62.
    card.top_speed = fixed(std::round(kmh), 0) + " km/h";
    card.pull_away = fixed(f.seconds_to_50, 1) + " s";
    card.turning_circle = fixed(std::round(f.turning_circle), 0) + " m";
    const int passengers = bus.seats + bus.standing;
    card.capacity = std::to_string(passengers) + " (" + std::to_string(bus.seats) + " seated)";
    card.speed_rating = rating(kmh, kSlowest, kFastest);
    card.pull_away_rating = rating(f.seconds_to_50, kSluggish, kNimble);
    card.turning_rating = rating(f.turning_circle, kWidestTurn, kTightestTurn);
    card.capacity_rating = rating(static_cast<float>(passengers), 0, kMostPassengers);
    return card;
}

}  // namespace vm::content
