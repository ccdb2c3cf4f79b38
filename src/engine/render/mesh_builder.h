#pragma once
// MeshBuilder: gathers vertices and triangles into one mesh. The shape
// builders use it, and so can content: several pieces added with their
// transforms become one mesh, drawn in one call.

#include <span>
#include <string>

#include "engine/render/mesh.h"

namespace vm {

// One piece of a merge: a mesh, where it goes, and a tint for its vertices.
struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 transform{1};
    Color tint{1, 1, 1, 1};
};

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    // Adds a vertex and returns its index.
    std::uint32_t vertex(const Vec3& position, const Vec3& normal, Vec2 uv = {0, 0},
                         Color color = {1, 1, 1, 1});
    // A triangle of three vertex indices, front as the mesh conventions say.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // The parallelogram corner, corner + u, corner + u + v, corner + v, with
    // a flat normal; its two triangles face `normal` whichever way u and v
    // turn. The corner gets `uv`, the far corner `uv + uv_size`.
    void add_quad(const Vec3& corner, const Vec3& u, const Vec3& v, const Vec3& normal, Vec2 uv,
                  Vec2 uv_size, Color color = {1, 1, 1, 1});
    // Another mesh carried by `transform`: normals by its inverse transpose,
    // and a mirroring transform keeps the fronts outwards. Its vertex colours
    // (white when it has none) are multiplied by `tint`.
    void add(const Mesh& mesh, const Mat4& transform = Mat4(1), Color tint = {1, 1, 1, 1});

    std::size_t vertex_count() const { return mesh_.positions.size(); }
    const Mesh& mesh() const { return mesh_; }
    // The mesh so far; the builder is left empty.
    MeshRef build();

private:
    Mesh mesh_;
    bool has_colors_ = false;
};

// Many meshes, each with its transform and tint, as one mesh (the colours
// carry the tints). Pieces without a mesh are skipped.
MeshRef merge_meshes(std::string name, std::span<const MeshPart> parts);

}  // namespace vm
