#pragma once
// Triangles for filling a polygon that is not convex (a star, a crescent, a
// map pin) as one shape. Drawn as convex pieces instead, every piece gets an
// anti-aliased edge of its own, and where two pieces meet those edges leave
// a faint light seam; a translucent shape drawn from overlapping pieces shows
// a darker band where they overlap.

#include <span>
#include <vector>

#include "engine/math/math.h"

namespace vm {

// Twice the signed area; positive when the points turn clockwise on a
// screen (y down).
float twice_signed_area(std::span<const Vec2> points);

// Every corner turns the same way (collinear points allowed).
bool is_convex(std::span<const Vec2> points);

// Index triples into `points` covering a simple polygon (no edge crosses
// another) exactly once, by ear clipping; either winding. Fewer than three
// points give none. A polygon that crosses itself still gets triangles, but
// they may overlap.
std::vector<int> triangulate(std::span<const Vec2> points);

}  // namespace vm
