#pragma once
// The still geometry of one level gathered per material while the level is
// built, then made into one static renderer each under the level root (the
// renderer cuts them into chunks for culling). Shapes are added at their
// true size, so that textures keep their scale; tints go into the vertex
// colours, so that a street of houses in many colours is one draw.

#include <memory>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace vm {
class SceneObject;
}

namespace vm::content {

// Where a shape goes: a position on the ground plan and a heading.
struct Place3 {
    Vec3 position{0, 0, 0};
    float yaw = 0;
    Mat4 matrix() const;
};

inline constexpr Color kWhite{1, 1, 1, 1};

// A plain colour drawn as a tint of a shared material, so that many
// colours cost one draw: the alias stands for `base` tinted `tint`.
struct MaterialAlias {
    MaterialRef base;
    Color tint{1, 1, 1, 1};
};
void alias_material(const MaterialRef& alias, MaterialRef base, Color tint);
// What to draw `material` with: what it stands for, or itself untinted.
MaterialAlias resolve_material(const MaterialRef& material);

class StaticMeshes {
public:
    // The builder of `material`'s geometry (of what it stands for, when it
    // is an alias: give its vertices tinted(material, ...)).
    MeshBuilder& at(const MaterialRef& material);
    static Color tinted(const MaterialRef& material, Color tint);

    void add(const MaterialRef& material, const Mesh& mesh, const Mat4& transform,
             Color tint = kWhite);
    void add(const MaterialRef& material, const Mesh& mesh, const Place3& place,
             Color tint = kWhite) {
        add(material, mesh, place.matrix(), tint);
    }
    // A box of `size` standing with its base centre at `place` (not its middle).
    void box(const MaterialRef& material, const Place3& place, const Vec3& size,
             Color tint = kWhite);
    // Only its four walls, their uvs starting at the ground: façades.
    void walls(const MaterialRef& material, const Place3& place, const Vec3& size,
               Color tint = kWhite);
    // A flat rectangle `lift` metres up, facing up, uvs in metres.
    void flat(const MaterialRef& material, const Place3& place, Vec2 size, Color tint = kWhite);
    // A strip along a path (see RibbonStyle), cut every `step` metres at
    // most (street lamps light the vertices).
    void ribbon(const MaterialRef& material, std::span<const Vec3> path, float width, float offset,
                float lift, float height, bool closed = false, float step = 6);
    // A gabled roof over a box of `size` (x along the ridge), its eaves at
    // the place's height, rising `rise` metres; its two triangular ends in
    // `ends` tinted `ends_tint` (the walls' colour below them).
    void gable(const MaterialRef& material, const MaterialRef& ends, const Place3& place,
               const Vec3& size, float rise, Color ends_tint = kWhite);
    // A disc (or ring from `inner`) lying flat `lift` metres up.
    void disc(const MaterialRef& material, const Vec3& centre, float radius, float inner = 0,
              float lift = 0, int segments = 40);

    std::size_t triangle_count() const;
    // One child of `parent` per material, with a static mesh renderer.
    void emit(SceneObject& parent);

private:
    struct Part {
        MaterialRef material;
        std::unique_ptr<MeshBuilder> builder;
    };
    std::vector<Part> parts_;
};

// Shared meshes of simple shapes, made once: props, people and vehicles use
// the same ones, so that the renderer draws them instanced.
// A cylinder (a cone with radius_top 0) standing on the origin, not centred on it.
MeshRef standing_cylinder(float radius_bottom, float radius_top, float height, int segments = 10,
                          bool caps = true);
// A box standing on the origin.
MeshRef standing_box(const Vec3& size);

}  // namespace vm::content
