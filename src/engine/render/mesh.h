#pragma once
// Triangle meshes, built in code (no binary assets). Shared between objects.
//
// Conventions every builder keeps:
//   - positions in metres, in the mesh's own space (left-handed, y up);
//   - a triangle's front is the side that cross(b - a, c - a) points to, the
//     ordinary cross product of its first two edges; back faces are culled
//     unless the material is double-sided;
//   - uvs in metres along the surface (a material's texture tile says how
//     many metres one repeat of its pattern covers), so that a texture keeps
//     its size whatever the size of the mesh. A mesh scaled by its object
//     stretches its texture with it: build textured surfaces at their true
//     size and leave scaling to plain-coloured ones;
//   - colours multiply the material's colour (a tint per vertex); empty
//     means white.
// `uvs` and `colors` are either empty or as long as `positions`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace vm {

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool empty = true;

    void add(const Vec3& p);
    void add(const Bounds& b);
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // The box's corners carried by `m`, as a box in m's space.
    Bounds transformed(const Mat4& m) const;
    // From `p` to the nearest point of the box (0 inside it).
    float distance_to(const Vec3& p) const;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t vertex_count() const { return positions.size(); }
    std::size_t triangle_count() const { return indices.size() / 3; }
    Bounds bounds() const;
    // Gives back the arrays' spare capacity: a mesh grown vertex by vertex
    // holds up to twice what it uses, for as long as it lives.
    void shrink_to_fit();
    // Empty when the arrays agree; otherwise what is wrong, naming the mesh
    // (normals, uvs or colours of the wrong length, an index out of range).
    std::string check() const;
};

using MeshRef = std::shared_ptr<const Mesh>;

// An axis-aligned box centred on the origin, with flat normals. Side faces
// have u along the face (left to right seen from outside) and v up; the top
// and bottom have u along x and v along z; both in metres from the face's
// corner.
MeshRef make_box_mesh(const Vec3& size);

}  // namespace vm
