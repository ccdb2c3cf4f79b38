/*
 * Turns corner points into meshes and hands them to MeshPieces::add under a role and a material.
 * The two box shapes are built round their own origin and moved into place by a matrix, while the
 * flat quads keep their corners as given and go in with the identity.
 */
#include "content/bus_pieces.h"

#include "engine/render/mesh_builder.h"

namespace vm::content {

void span(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& lo,
          const Vec3& hi, Color tint) {
    p.add(role, m, make_box_mesh(hi - lo), placed((lo + hi) * 0.5f), tint);
}

void bar(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& from,
         const Vec3& to, Vec2 thickness, Color tint) {
    // The two ends must differ: a bar of no length has no direction to normalise.
    const Vec3 along = to - from;
    const Vec3 dir = glm::normalize(along);
    // Across: level and at right angles to the bar (x for an upright one).
    Vec3 across = glm::cross(Vec3{0, 1, 0}, dir);
    // For an upright bar the cross product with the y axis is about zero, and normalising it would
    // give NaNs.
    if (glm::length(across) < 1e-4f) across = {1, 0, 0};
    across = glm::normalize(across);
    const Vec3 up = glm::cross(dir, across);
    Mat4 at(1.0f);
    // The columns send the box's x, y and z to across, up and dir, so its length is its z size.
    at[0] = Vec4(across, 0);
    at[1] = Vec4(up, 0);
    at[2] = Vec4(dir, 0);
    at[3] = Vec4((from + to) * 0.5f, 1);
    p.add(role, m, make_box_mesh({thickness.x, thickness.y, glm::length(along)}), at, tint);
}

void decal(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& a,
           const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& facing, Color tint) {
    MeshBuilder q("decal");
    const std::uint32_t i[4] = {q.vertex(a, facing, {0, 0}), q.vertex(b, facing, {1, 0}),
                                q.vertex(c, facing, {1, 1}), q.vertex(d, facing, {0, 1})};
    // Corners may run either way round; this picks the winding that faces `facing`. A side_decal
    // with rising z and y takes the first branch on the left side and the second on the right.
    if (glm::dot(glm::cross(b - a, c - a), facing) >= 0) {
        q.triangle(i[0], i[1], i[2]);
        q.triangle(i[0], i[2], i[3]);
    } else {
        q.triangle(i[0], i[2], i[1]);
        q.triangle(i[0], i[3], i[2]);
    }
    p.add(role, m, q.build(), Mat4(1.0f), tint);
}

void side_decal(MeshPieces& p, const std::string& role, const MaterialRef& m, float side, float x,
                float off, Vec2 from, Vec2 to, Color tint) {
    const float at = side * (x + off);
    decal(p, role, m, {at, from.y, from.x}, {at, from.y, to.x}, {at, to.y, to.x},
          {at, to.y, from.x}, {side, 0, 0}, tint);
}

}  // namespace vm::content
