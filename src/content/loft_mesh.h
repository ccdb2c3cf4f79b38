#pragma once
// A solid drawn through a row of cross-sections along z: a bus's lower
// body, roof and bumpers are each one outline whose width, foot and top
// change along the bus (ends rounded in plan, wheel arches cut round), for a
// fraction of the triangles that rounding every edge of a box would cost.

#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace vm::content {

// Where one cross-section stands, metres. Stations go forwards (z never
// falls); two at one z make a step, the faces between them standing
// across z (a wheel arch's wall, the front of a lowered part).
struct LoftStation {
    float z;
    float half_width;   // the outline's x = +-1 reach +-half_width
    float bottom, top;  // the outline's y = 0 and y = 1 reach these heights
};

// The rectangle, x from -1 to 1 and y from 0 to 1: a section of the body.
std::vector<Vec2> loft_box_outline();
// The rectangle with its two top corners rounded, `rx` of the half width
// and `ry` of the height, in `segments` steps each: a roof's section.
std::vector<Vec2> loft_rounded_top_outline(float rx, float ry, int segments);

// The outline (convex, in the frame above) placed at each station and
// joined from one station to the next, closed by a flat cap at either end.
// Fronts face out. Normals are smooth across bends gentler than 50 degrees
// (rounded corners, arch curves) and sharp at the others. uvs in metres:
// faces that stand up have v the height above `v_foot` (so that a livery
// painted by height lines up from piece to piece) and u along the face;
// the others u along x and v along z. Throws std::invalid_argument for
// fewer than two stations, stations that go backwards, or one whose top is
// under its foot or whose width is negative (the faces would turn inside
// out).
MeshRef make_loft_mesh(std::span<const Vec2> outline, std::span<const LoftStation> stations,
                       float v_foot = 0);

// The stations of a run from `z0` to `z1` whose sides turn in at each end
// by `r0` (at z0) and `r1` (at z1) in plan, in `segments` steps: a body's
// rounded corners seen from above. A radius of 0 leaves that end square.
std::vector<LoftStation> rounded_run(float z0, float z1, float half_width, float bottom, float top,
                                     float r0, float r1, int segments);

}  // namespace vm::content
