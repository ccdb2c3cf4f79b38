#pragma once
// The streets of a level as geometry: carriageways with their painted
// lines, kerbs and raised pavements, junction squares with zebra crossings
// and stop lines, roundabouts with their islands, dead ends closed off,
// railways, bridges over the road, water with its quay, the finish line and
// the bus stop's markings.

#include "content/city/level_data.h"
#include "content/city/level_geometry.h"

namespace vm::content {

void build_streets(const LevelData& level, LevelGeometry& out);
void build_rails_and_bridges(const LevelData& level, LevelGeometry& out);
void build_water(const LevelData& level, LevelGeometry& out);
// One street of no level, its ends closed off by the pavement: the menus'
// backdrops.
void build_lone_street(const RoadData& road, LevelGeometry& out);

// Metres the carriageway, its paint and the pavements stand above the ground.
inline constexpr float kRoadLift = 0.02f;
inline constexpr float kPaintLift = 0.035f;
inline constexpr float kKerbHeight = 0.16f;
inline constexpr float kPavementHeight = 0.15f;

}  // namespace vm::content
