#pragma once
// The bus depot's pieces, between its builders (depot.cpp puts them
// together): the depot's own materials beside the city's, the hall and
// the yard as still geometry, and the places of the buses parked there.
//
// The yard's frame, in metres: the turntable's middle at the origin, the
// hall along the south side with its doors facing north (+z), the fence
// and a street along the north, the bays on the east.

#include <cstddef>
#include <vector>

#include "content/city/level_geometry.h"
#include "engine/render/material.h"

namespace vm::content::depot {

inline constexpr float kHallFront = -26;  // z of the hall's front wall
// The garage's camera circles 14.5 m from the turntable's middle: within
// this distance of it only what is painted on the ground, so that the
// camera keeps 3 m from everything that stands.
inline constexpr float kClearRadius = 17.6f;

struct Materials {
    MaterialRef brick;       // the hall's walls
    MaterialRef shutter;     // roller shutters, ribbed across
    MaterialRef clerestory;  // the hall's band of high windows, lit inside
    MaterialRef inside;      // the hall's inner walls, seen lit through its doors
    MaterialRef strip_lamp;  // the lamps of the hall, the fuel canopy and the yard
    MaterialRef hazard;      // yellow and black: door guards, bollards, the pit's edge
    MaterialRef letters;     // the lit letters of the signs
    MaterialRef asphalt;     // the yard: the town's asphalt, matte (the whole screen's ground)
    MaterialRef apron;       // the concrete panels before the hall
    MaterialRef deck;        // the turntable's tread plate
    MaterialRef fascia;      // the fuel canopy's band
    MaterialRef brush;       // the bus wash's brushes
    MaterialRef palisade;    // the fence's pales, cut out of one sheet
    static const Materials& get();
};

// A bus standing in the depot: the entry of the bus table, where its front
// bumper's middle is (on the ground) and the way it faces.
struct ParkedBus {
    std::size_t bus = 0;
    Vec3 nose{0, 0, 0};
    float yaw = 0;
};

void add_hall(LevelGeometry& out, std::vector<ParkedBus>& parked);
void add_yard(LevelGeometry& out, std::vector<ParkedBus>& parked);

// A yellow and black bollard on `at` (on the ground), 1 m tall.
void add_bollard(LevelGeometry& out, const Vec3& at);

}  // namespace vm::content::depot
