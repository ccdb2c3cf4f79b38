#pragma once
// Materials are shared assets, not scene objects: several objects and the
// scene's sky may use one. A sky material paints the background: `color` at
// the zenith, `horizon_color` at the horizon (and below it), with stars and a
// glow around the sun where it asks for them.
//
// A material may carry a pattern: a texture made in code when it is first
// drawn (no image files), laid over the surface by the mesh's uvs, which are
// in metres. `tile` says how many metres one repeat of the pattern covers;
// what one repeat holds depends on the pattern (see Pattern).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/checked_array.h"
#include "engine/math/math.h"

namespace vm {

enum class Pattern {
    None,     // the plain colour
    Noise,    // the colour mottled towards `accent`; `amount`: how strongly
    Asphalt,  // dark grain with lighter stones and worn patches
    // Asphalt with painted lines, a whole road across one tile: tile.x is
    // the road's width (the uvs' u runs across it), tile.y the dash period.
    // `count` lanes: solid edge lines, dashed lines between the lanes.
    // `accent` is the paint.
    RoadMarkings,
    // A dash along v, `amount` of each tile.y; the gaps are cut out (a
    // marking ribbon laid over a road; use it with Blend::Cutout).
    LaneMarking,
    // Kerb stones along u, one stone per tile.x, alternating the colour and
    // `accent` when `count` is 2 (red and white kerbs), joints between.
    Kerb,
    // Bricks of tile.x by tile.y in the colour, mortar in `accent`, shaded
    // brick by brick.
    Brick,
    // A façade: tile.x is one window bay, tile.y one storey. Walls in the
    // colour, glass in `accent`; `amount` of the windows are lit, and the
    // material's emissive colour shows in those (emissive_when_dark: at
    // night). The lit ones differ from bay to bay.
    WindowFacade,
    Grass,     // blades and clumps in the colour and `accent`
    Pavement,  // square slabs of tile.x, joints in `accent`
    // A bus's paint: over one tile.y (the body's height, v up from its
    // bottom) a skirt in `accent` up to `amount` of the height, and a thin
    // stripe of it just above. Repeats along u never show on a body.
    Livery,
    // Diagonal stripes of the colour and `accent`, tile.x wide pairs.
    HazardStripes,
    Checker,  // a chequer of the colour and `accent`, tile.x by tile.y squares
};

struct Texture {
    Pattern pattern = Pattern::None;
    Color accent{0, 0, 0, 1};
    Vec2 tile{1, 1};         // metres per repeat
    float amount = 0.5f;     // what it means depends on the pattern
    int count = 2;           // lanes (RoadMarkings), colours (Kerb)
    std::uint32_t seed = 1;  // another seed gives another sample of the same pattern

    bool operator==(const Texture&) const = default;
};

enum class Blend {
    Opaque,
    Cutout,       // the pattern's holes (alpha under one half) are not drawn
    Transparent,  // the colour's alpha blends it over what is behind
    Additive,     // adds light (glows, rain)
};

struct Material {
    std::string name;
    Color color;          // base colour of lit surfaces; skies: the zenith
    Color horizon_color;  // skies only: colour at the horizon, `color` at the zenith
    bool unlit = false;   // the colour as it is, without light or shade (lamps, signs)
    Texture texture;
    // Light the surface gives off, added after lighting (lamps, lit signs).
    // Black: none.
    Color emissive{0, 0, 0, 1};
    // The emissive colour only as the daylight goes (at night, a little at
    // dusk): lit windows, street-lamp heads.
    bool emissive_when_dark = false;
    float gloss = 0;     // 0 matte, 1 polished: how strong and sharp the sun's highlight is
    float wettable = 0;  // 0 stays as it is in rain; 1 (roads) turns darker and glossy
    Blend blend = Blend::Opaque;
    bool double_sided = false;  // thin things seen from both sides (leaves, flags)
    float stars = 0;            // skies: 0 none, 1 the full field of a clear night
    float sun_glow = 0;         // skies: the haze around the sun (the scene's directional light)
};

using MaterialRef = std::shared_ptr<const Material>;
using MaterialArray = CheckedArray<MaterialRef>;

inline MaterialRef make_material(Material material) {
    return std::make_shared<const Material>(std::move(material));
}

inline MaterialRef make_material(std::string name, Color color, Color horizon = {},
                                 bool unlit = false) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.horizon_color = horizon;
    m.unlit = unlit;
    return make_material(std::move(m));
}

}  // namespace vm
