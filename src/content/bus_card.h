#pragma once
// The garage's card of a bus: its figures worked out by the vehicle package
// from the bus's entry, as texts, and a 0-to-1 rating of each for the card's
// bars, on scales that hold every sensible bus.

#include <string>

#include "content/bus_table.h"
#include "engine/vehicle/drive_figures.h"

namespace vm::content {

struct BusCard {
    std::string name;
    std::string kind;
    std::string top_speed;       // "61 km/h"
    std::string pull_away;       // "6.7 s", from rest to 50 km/h
    std::string turning_circle;  // "16 m"
    std::string capacity;        // "50 (24 seated)"
    float speed_rating = 0;
    float pull_away_rating = 0;
    float turning_rating = 0;
    float capacity_rating = 0;
    DriveFigures figures;  // what the texts show
};

BusCard bus_card(const BusData& bus);

}  // namespace vm::content
