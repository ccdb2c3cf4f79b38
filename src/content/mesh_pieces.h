#pragma once
// Gathers the pieces of a model by material and builds each material's
// pieces into one mesh: a bus's shell of some sixty parts becomes a handful
// of objects, one draw each.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace vm::content {

// Where a piece goes: a position, Euler angles in degrees and a scale.
Mat4 placed(const Vec3& position, const Vec3& euler = {0, 0, 0}, const Vec3& scale = {1, 1, 1});

class MeshPieces {
public:
    // A piece of `mesh` at `at`, drawn with `material` in the object named
    // `role` (pieces of one role share one material; a `tint` multiplies
    // the material's colour on this piece alone).
    void add(const std::string& role, const MaterialRef& material, const Mesh& mesh, const Mat4& at,
             Color tint = {1, 1, 1, 1});
    void add(const std::string& role, const MaterialRef& material, const MeshRef& mesh,
             const Mat4& at, Color tint = {1, 1, 1, 1}) {
        add(role, material, *mesh, at, tint);
    }

    // One child of `parent` per role, in the order the roles first came,
    // each with a mesh renderer; the builders are left empty.
    std::vector<SceneObject*> build(SceneObject& parent);

private:
    struct Role {
        std::string name;
        MaterialRef material;
        MeshBuilder mesh;
    };
    std::vector<Role> roles_;
};

}  // namespace vm::content
