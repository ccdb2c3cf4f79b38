#pragma once
// The materials of one bus: its livery from its entry, and the glass,
// rubber, chrome and lamps that every bus shares.

#include "content/bus_table.h"
#include "engine/render/material.h"

namespace vm::content {

struct BusMaterials {
    // The livery: the paint (with the skirt along its foot), the band under
    // the windows, the roof and upper body, the bumpers.
    MaterialRef paint, stripe, roof, skirt;
    // The paint's pattern repeats up the body: above the sills (between the
    // decks, round the back's window) its pieces are mapped to this v
    // (metres), where it shows the body's colour alone.
    float plain_v = 0;
    // The side windows and doors; the wind screen and the rear window. Both
    // are the colour of the sky's streaks across them: the glass itself is
    // tinted darker (one draw each for glass and streaks).
    MaterialRef glass, screen;
    Color glass_tint, screen_tint;
    MaterialRef trim, tyre, hub, chrome;
    MaterialRef seat, floor, pole, dash, dial, skin;
    // Lamp glasses (and the number plates) by day, and what shines behind
    // them at night.
    MaterialRef head_lens, tail_lens, indicator, head_glow, tail_glow;
    MaterialRef sign, needle, door_lamp;
};

BusMaterials bus_materials(const BusData& bus);

}  // namespace vm::content
