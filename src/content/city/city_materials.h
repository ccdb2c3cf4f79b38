#pragma once
// The town's materials, made once and shared by every level: one palette,
// warm and bright by day; lamps, signals and windows that glow after dark;
// roads and pavements that turn wet in the rain. Buildings share a few
// façade materials and take their colours from vertex tints.

#include <map>
#include <utility>

#include "engine/render/material.h"

namespace vm::content {

struct CityMaterials {
    // Ground and streets.
    MaterialRef asphalt;       // junction squares, dead ends
    MaterialRef ring;          // a roundabout's carriageway, edge lines painted
    MaterialRef paint;         // solid white lines, zebra stripes, stop lines
    MaterialRef paint_yellow;  // the bus stop's box
    MaterialRef kerb;
    MaterialRef pavement;
    MaterialRef plaza;  // squares and shop forecourts
    MaterialRef yard;   // concrete: warehouses' yards, bridges
    MaterialRef grass;  // lawns, parks, the islands of roundabouts
    MaterialRef hedge;
    MaterialRef water;
    MaterialRef quay;    // the stone edge of the water
    MaterialRef finish;  // the chequered finish line
    // Buildings.
    MaterialRef plaster;  // houses and terraces: windows in bays of 3 m
    MaterialRef office;   // glass façades
    MaterialRef shed;     // warehouses: wide panels, few windows
    // The same walls without windows: gable ends, whose triangles hold no storey.
    MaterialRef plaster_plain;
    MaterialRef shed_plain;
    MaterialRef stone;      // the church
    MaterialRef shopfront;  // ground-floor shop windows
    MaterialRef awning;     // tinted per shop
    MaterialRef roof_tiles;
    MaterialRef roof_flat;
    MaterialRef roof_metal;
    // Street furniture and props.
    MaterialRef metal;  // poles, frames, railings
    MaterialRef dark_metal;
    MaterialRef lamp_head;  // glows after dark
    MaterialRef glass;      // the shelter's panes
    MaterialRef wood;
    MaterialRef bark;
    MaterialRef leaves;
    MaterialRef signal_red;  // traffic and crossing lights, always lit
    MaterialRef signal_amber;
    MaterialRef signal_green;
    MaterialRef warning_lamp;  // a level crossing's red lamps
    MaterialRef sign_blue;
    MaterialRef sign_red;
    MaterialRef sign_white;
    // Obstacles.
    MaterialRef cone;
    MaterialRef stripes;    // red and white barriers
    MaterialRef car_paint;  // tinted per car
    MaterialRef car_glass;
    MaterialRef tyre;
    MaterialRef sand;         // road works
    MaterialRef hazard_lamp;  // a broken-down car's blinkers
    // Railways and bridges.
    MaterialRef rail;
    MaterialRef sleeper;
    MaterialRef ballast;
    MaterialRef concrete;
    // People and vehicles that move.
    MaterialRef skin;
    MaterialRef cloth;  // tinted per walker
    MaterialRef tram;
    MaterialRef train;
    MaterialRef boat;

    static const CityMaterials& get();

    // The carriageway of a street `width` metres wide with `lanes` lanes:
    // its edge lines and lane dashes are painted in its texture, so streets
    // of one size share one material.
    MaterialRef road(float width, int lanes) const;

private:
    mutable std::map<std::pair<int, int>, MaterialRef> roads_;
};

}  // namespace vm::content
