/*
 * Grows one private Mesh vertex by vertex and hands it over as a shared, read-only mesh. Quads and
 * copies of whole meshes both go through vertex() and triangle(), so the per-vertex arrays grow in
 * step and the late start of the colour array is handled in one place. Indices count from the
 * start of the mesh being built, so those returned before build() do not apply after it.
 */
#include "engine/render/mesh_builder.h"

#include <utility>

namespace vm {

namespace {

bool is_white(const Color& c) {
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) {
    mesh_.name = std::move(name);
}

std::uint32_t MeshBuilder::vertex(const Vec3& position, const Vec3& normal, Vec2 uv, Color color) {
    auto index = static_cast<std::uint32_t>(mesh_.positions.size());
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    // Colours are kept only once one is not white; the ones before are white.
    if (!has_colors_ && !is_white(color)) {
        has_colors_ = true;
        // If the third vertex is the first tinted one, index is 2: two whites go in here and the
        // push below makes three, as many as there are positions.
        mesh_.colors.assign(index, Color{});
    }
    if (has_colors_) mesh_.colors.push_back(color);
    return index;
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::add_quad(const Vec3& corner, const Vec3& u, const Vec3& v, const Vec3& normal,
                           Vec2 uv, Vec2 uv_size, Color color) {
    std::uint32_t a = vertex(corner, normal, uv, color);
    std::uint32_t b = vertex(corner + u, normal, uv + Vec2{uv_size.x, 0}, color);
    std::uint32_t c = vertex(corner + u + v, normal, uv + uv_size, color);
    std::uint32_t d = vertex(corner + v, normal, uv + Vec2{0, uv_size.y}, color);
    // With u along +x and v along +y the cross product is +z, so a normal of -z takes the second
    // branch, which turns both triangles round.
    if (glm::dot(glm::cross(u, v), normal) >= 0) {
        triangle(a, b, c);
        triangle(a, c, d);
    } else {
        triangle(a, c, b);
        triangle(a, d, c);
    }
}

void MeshBuilder::add(const Mesh& mesh, const Mat4& transform, Color tint) {
    // Taken before the first copy goes in: the source's index 0 becomes base.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    const glm::mat3 linear(transform);
    // Keeps normals square to a surface that is scaled unevenly: under a scale of (2, 1, 1) the
    // normal (1, 1, 0) becomes (0.5, 1, 0) before it is brought back to unit length.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 n = i < mesh.normals.size() ? normal_matrix * mesh.normals[i] : Vec3{0, 1, 0};
        float length = glm::length(n);
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{0, 0};
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
        vertex(Vec3(transform * Vec4(mesh.positions[i], 1)), length > 0 ? n / length : n, uv,
               multiply(c, tint));
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::uint32_t a = base + mesh.indices[t], b = base + mesh.indices[t + 1],
                      c = base + mesh.indices[t + 2];
        if (mirrored)
            triangle(a, c, b);
        else
            triangle(a, b, c);
    }
}

MeshRef MeshBuilder::build() {
    mesh_.shrink_to_fit();
    auto out = std::make_shared<Mesh>(std::move(mesh_));
    // A moved-from mesh has no guaranteed contents, so it is replaced; the name stays for the next
    // mesh.
    mesh_ = Mesh{};
    mesh_.name = out->name;
    has_colors_ = false;
    return out;
}

MeshRef merge_meshes(std::string name, std::span<const MeshPart> parts) {
    MeshBuilder builder(std::move(name));
    for (const MeshPart& part : parts)
        if (part.mesh) builder.add(*part.mesh, part.transform, part.tint);
    return builder.build();
}

}  // namespace vm
