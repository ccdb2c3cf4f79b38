#pragma once
// The textures of material patterns, made in code: an RGBA image per
// material colour and Texture setting (the same settings give the same
// image). Rows run along v from v = 0, columns along u.
//
// An image may hold several repeats of its tile (a façade holds 8 x 8
// window bays, so that lit windows differ from bay to bay): the renderer
// samples it at uv / (tile x cells).

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"

namespace vm {

struct PatternImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width x height x 4, row by row from v = 0
    Vec2 cells{1, 1};                // tiles the image holds along u and v
    // The alpha channel says where the material's emissive colour shows
    // (lit windows), not coverage.
    bool alpha_is_emission = false;
};

// Nothing (width 0) for Pattern::None.
PatternImage make_pattern_image(const Color& color, const Texture& texture);

// The image's mip levels below it, halved each time down to 1 x 1: each
// texel the rounded mean of the 2 x 2 (or 2 x 1 once a side is 1) above
// it, as a GPU's linear-filtered mipmap generation gives. Made beside the
// image on the CPU: a software driver's own glGenerateMipmap draws each
// level and costs 10-80 ms a texture, on the thread that draws.
std::vector<PatternImage> make_mip_levels(const PatternImage& image);

}  // namespace vm
