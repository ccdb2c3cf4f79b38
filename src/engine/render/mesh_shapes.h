#pragma once
// Shape builders beyond the box (mesh.h): cylinders and cones, wedges,
// rounded boxes, subdivided planes and ribbons along a path. Every shape
// keeps the conventions of mesh.h (fronts outwards, uvs in metres).

#include <span>

#include "engine/render/mesh.h"

namespace vm {

// A cylinder standing on the y axis, centred on the origin: `radius_bottom`
// at y = -height/2, `radius_top` at +height/2 (0 makes a cone), `segments`
// around, with flat caps on both ends when `caps`. Smooth sides: u runs
// around (metres of the bottom rim), v up.
MeshRef make_cylinder_mesh(float radius_bottom, float radius_top, float height, int segments = 16,
                           bool caps = true);

// The box of `size` cut along a diagonal: full height at the back (-z),
// down to nothing at the front (+z), so that its slope faces up and
// forwards. Ramps, wind screens, roof ends.
MeshRef make_wedge_mesh(const Vec3& size);

// A box with every edge and corner rounded to `radius` metres (at most half
// the smallest side), `segments` steps to each quarter turn.
MeshRef make_rounded_box_mesh(const Vec3& size, float radius, int segments = 3);

// A flat rectangle in the xz plane, centred on the origin and facing up, cut
// into cells of at most `cell` metres. Ground and squares: lamps that light
// per vertex need the vertices to make their pools.
MeshRef make_plane_mesh(Vec2 size, Vec2 cell = {8, 8});

// How a ribbon lies along its path.
struct RibbonStyle {
    float width = 7;  // metres across
    // Metres to the right of the path (negative: to the left), at right
    // angles to it: kerbs and markings share the road's path.
    float offset = 0;
    float lift = 0;  // metres above the path (markings: a few centimetres)
    // Metres the strip stands up from its lift, closed with walls on both
    // sides and at open ends: a kerb. 0 is a flat strip facing up.
    float height = 0;
    // The longest piece along the path, metres: longer stretches are cut,
    // so that lamps lit per vertex have vertices to light.
    float max_step = 4;
    bool closed = false;  // the last point joins the first
};

// A strip along the polyline `path` (two points or more; y is followed, so
// roads may climb), mitred at the bends. u runs across from the left edge,
// v along the path, both in metres, so a dashed marking repeats along v.
// Throws std::invalid_argument for fewer than two distinct points or a
// width that is not positive.
MeshRef make_ribbon_mesh(std::span<const Vec3> path, const RibbonStyle& style);

}  // namespace vm
