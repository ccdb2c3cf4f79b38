#pragma once
// Per-scene lighting settings: the sky and the ambient light colour.

#include "engine/math/math.h"
#include "engine/render/material.h"

namespace vm {

struct RenderSettings {
    MaterialRef sky;
    Color ambient{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace vm
