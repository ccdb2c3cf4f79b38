/*
 * Sorts mesh pieces into one builder per role, then turns each role into a child object with a
 * single mesh and material. Calls to add come first; build ends the round by clearing the roles,
 * so a later add starts afresh.
 */
#include "content/mesh_pieces.h"

#include <stdexcept>

#include "engine/render/mesh_renderer.h"

namespace vm::content {

Mat4 placed(const Vec3& position, const Vec3& euler, const Vec3& scale) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    // The product scales a point first, then turns it, then moves it, so the position is never
    // scaled or turned.
    m *= glm::mat4_cast(quat_from_euler(euler));
    return glm::scale(m, scale);
}

void MeshPieces::add(const std::string& role, const MaterialRef& material, const Mesh& mesh,
                     const Mat4& at, Color tint) {
    for (Role& r : roles_) {
        if (r.name != role) continue;
        if (r.material != material)
            throw std::logic_error("mesh pieces: role '" + role + "' has two materials");
        r.mesh.add(mesh, at, tint);
        return;
    }
    roles_.push_back({role, material, MeshBuilder(role)});
    roles_.back().mesh.add(mesh, at, tint);
}

std::vector<SceneObject*> MeshPieces::build(SceneObject& parent) {
    std::vector<SceneObject*> built;
    for (Role& r : roles_) {
        auto& o = parent.create_child(r.name);
        auto& renderer = o.add<MeshRenderer>();
        renderer.mesh = r.mesh.build();
        renderer.material = r.material;
        built.push_back(&o);
    }
    roles_.clear();
    return built;
}

}  // namespace vm::content
