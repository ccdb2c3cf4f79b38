#pragma once
// The small shapes a bus's outside is put together from, gathered by role
// into MeshPieces (one mesh and one draw per material). Each takes a `tint`
// for the material's colour on that piece alone (see MeshPieces::add): the
// parts of one material in two shades still share one draw.

#include <string>

#include "content/mesh_pieces.h"

namespace vm::content {

inline constexpr Color kNoTint{1, 1, 1, 1};

// A box from `lo` to `hi`.
void span(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& lo,
          const Vec3& hi, Color tint = kNoTint);
// A bar of `thickness` (across, then up) from `from` to `to`: mirror arms,
// wipers, pillars that lean with a raked wind screen.
void bar(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& from,
         const Vec3& to, Vec2 thickness, Color tint = kNoTint);
// A flat quad with corners a, b, c, d (in order round it) facing `facing`:
// paint lines and panel gaps laid a few millimetres off the body, two
// triangles where a box would cost twelve.
void decal(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& a,
           const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& facing, Color tint = kNoTint);
// A decal on one side of the bus (side -1 the left, +1 the right), `off`
// metres out from the plane x = `x` on that side, from `from` to `to`
// (each z, y).
void side_decal(MeshPieces& p, const std::string& role, const MaterialRef& m, float side, float x,
                float off, Vec2 from, Vec2 to, Color tint = kNoTint);

}  // namespace vm::content
