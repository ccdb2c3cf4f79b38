#pragma once
// Per-scene lighting settings: the sky, the ambient light colour and the
// distance fog. The fog takes the sky's horizon colour, so that what fades
// into it meets the sky; beyond `fog_end` nothing is drawn at all.

#include "engine/math/math.h"
#include "engine/render/material.h"

namespace vm {

struct RenderSettings {
    MaterialRef sky;
    Color ambient{0.5f, 0.5f, 0.5f, 1.0f};
    bool fog = true;
    float fog_start = 140;  // metres from the camera where the fog begins
    float fog_end = 420;    // metres where it hides everything
};

}  // namespace vm
