#pragma once
// The town round a scene that is no level (the depot's yard, the splash's
// street): the city's own blocks of towers, offices and terraces on a ring,
// their fronts turned to the middle and their windows lit as the evening
// comes, so that the menus stand in the town that the levels are made of.

#include <cstdint>

#include "content/city/level_geometry.h"

namespace vm::content {

struct TownRing {
    Vec3 centre{0, 0, 0};
    float radius = 90;  // metres from the centre to the blocks' middles
    int blocks = 12;
    // Degrees (a heading, as yaw) of the ring's arc: from `from`, `span` round.
    float from = 0;
    float span = 360;
    std::uint32_t seed = 1;
};

// The ring's buildings into `out` (their solids too, which a menu leaves unused).
void add_town_ring(const TownRing& ring, LevelGeometry& out);

}  // namespace vm::content
