/*
 * Measures and validates triangle meshes and builds the box primitive. Bounds starts empty and
 * grows point by point; merging, transforming and Mesh::bounds all go through that same add.
 * Mesh::check returns an empty string for consistent arrays, otherwise a message about the first
 * problem it meets.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/render/mesh_builder.h"

namespace vm {

void Bounds::add(const Vec3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::add(const Bounds& b) {
    // An empty box's corners hold no measured points, so adding them would stretch this one
    // wrongly.
    if (b.empty) return;
    add(b.min);
    add(b.max);
}

Bounds Bounds::transformed(const Mat4& m) const {
    Bounds out;
    if (empty) return out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick min or max per axis: 5 gives max x, min y, max z. All eight corners
        // are needed, as a rotation can make any of them the extreme one.
        Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.add(Vec3(m * Vec4(corner, 1)));
    }
    return out;
}

float Bounds::distance_to(const Vec3& p) const {
    // Clamping finds the box's nearest point, so a point inside gives 0. `empty` is not consulted
    // here.
    return glm::length(p - glm::clamp(p, min, max));
}

void Mesh::shrink_to_fit() {
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    uvs.shrink_to_fit();
    colors.shrink_to_fit();
    indices.shrink_to_fit();
}

Bounds Mesh::bounds() const {
    Bounds b;
    for (const Vec3& p : positions)
        b.add(p);
    return b;
}

std::string Mesh::check() const {
    const std::size_t n = positions.size();
    auto wrong = [&](const char* what, std::size_t size) {
        return "mesh '" + name + "': " + what + " has " + std::to_string(size) + " entries for " +
               std::to_string(n) + " positions";
    };
    // Normals are required, whereas uvs and colors may be left out entirely.
    if (normals.size() != n) return wrong("normals", normals.size());
    if (!uvs.empty() && uvs.size() != n) return wrong("uvs", uvs.size());
    if (!colors.empty() && colors.size() != n) return wrong("colors", colors.size());
    if (indices.size() % 3 != 0)
        return "mesh '" + name + "': " + std::to_string(indices.size()) +
               " indices are not whole triangles";
    auto bad =
        std::find_if(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= n; });
    if (bad != indices.end())
        return "mesh '" + name + "': index " + std::to_string(*bad) + " at " +
               std::to_string(bad - indices.begin()) + " is past its " + std::to_string(n) +
               " positions";
    return {};
}

MeshRef make_box_mesh(const Vec3& size) {
    MeshBuilder b("box");
    const Vec3 h = size * 0.5f;
    // Side faces: u runs left to right seen from outside, v up.
    struct Side {
        Vec3 normal, right;
        float width;
    };
    const Side sides[] = {
        {{0, 0, -1}, {1, 0, 0}, size.x},
        {{1, 0, 0}, {0, 0, 1}, size.z},
        {{0, 0, 1}, {-1, 0, 0}, size.x},
        {{-1, 0, 0}, {0, 0, -1}, size.z},
    };
    for (const Side& s : sides) {
        // Lower left corner seen from outside. For size (2, 4, 6) and normal +x it is (1, -2, -3);
        // the abs keeps negative normals pointing outwards.
        Vec3 corner = s.normal * glm::abs(glm::dot(h, s.normal)) - s.right * (s.width * 0.5f) -
                      Vec3{0, h.y, 0};
        b.add_quad(corner, s.right * s.width, {0, size.y, 0}, s.normal, {0, 0}, {s.width, size.y});
    }
    b.add_quad({-h.x, h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, 1, 0}, {0, 0},
               {size.x, size.z});
    b.add_quad({-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, -1, 0}, {0, 0},
               {size.x, size.z});
    return b.build();
}

}  // namespace vm
