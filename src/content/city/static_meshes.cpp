/*
 * Collects still geometry into one mesh builder per base material, then emit() turns each builder
 * into a child object with a static renderer. Materials pass through the alias table on the way
 * in: the alias picks the base's builder and its tint goes into the vertex colours, so many shades
 * end up in one mesh. An alias therefore has to be registered before geometry is added under it.
 * The standing shapes at the end are shared meshes, cached by size, with their origin at the foot.
 */
#include "content/city/static_meshes.h"

#include <cmath>
#include <map>
#include <tuple>

#include "content/city/mesh_cache.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content {

Mat4 Place3::matrix() const {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(quat_from_euler({0, yaw, 0}));
}

namespace {

// Keyed by the material's address, which does not keep the alias alive, so an alias must outlive
// its use here. The table is shared by the whole program and made on first use.
std::map<const Material*, MaterialAlias>& aliases() {
    static std::map<const Material*, MaterialAlias> table;
    return table;
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void alias_material(const MaterialRef& alias, MaterialRef base, Color tint) {
    aliases()[alias.get()] = {std::move(base), tint};
}

// Follows one step only: a base that is itself an alias is not looked up again. A material without
// an entry comes back as its own base with a white tint, which changes nothing when multiplied.
MaterialAlias resolve_material(const MaterialRef& material) {
    auto it = aliases().find(material.get());
    return it == aliases().end() ? MaterialAlias{material, kWhite} : it->second;
}

// Tints multiply channel by channel, so an alias at 0.5 with a tint of 0.8 gives 0.4. Code that
// writes to a builder directly must call this once; add() does so itself, and tinting before it
// would apply the alias twice.
Color StaticMeshes::tinted(const MaterialRef& material, Color tint) {
    return multiply(resolve_material(material).tint, tint);
}

MeshBuilder& StaticMeshes::at(const MaterialRef& material) {
    const MaterialRef base = resolve_material(material).base;
    for (Part& p : parts_)
        if (p.material == base) return *p.builder;
    // The builder lives on the heap, so a reference to it stays good when parts_ grows. gable()
    // relies on this: it holds the roof's builder while asking for the walls' one. The reference
    // ends with emit(), which clears the list.
    parts_.push_back({base, std::make_unique<MeshBuilder>(base->name)});
    return *parts_.back().builder;
}

void StaticMeshes::add(const MaterialRef& material, const Mesh& mesh, const Mat4& transform,
                       Color tint) {
    at(material).add(mesh, transform, tinted(material, tint));
}

// The box mesh is centred on its origin, so it is first raised by half its height and then turned
// and moved; `place` is thus the middle of its underside.
void StaticMeshes::box(const MaterialRef& material, const Place3& place, const Vec3& size,
                       Color tint) {
    // Not shared: boxes of buildings come in every size.
    add(material, *make_box_mesh(size),
        place.matrix() * glm::translate(Mat4(1), Vec3{0, size.y / 2, 0}), tint);
}

// Four sides only, with no top or bottom. Points go through the matrix with w 1 and directions
// with w 0, so that only points are moved. Texture coordinates are in metres, which keeps a
// pattern the same size on walls of any length.
void StaticMeshes::walls(const MaterialRef& material, const Place3& place, const Vec3& size,
                         Color tint) {
    MeshBuilder& b = at(material);
    tint = tinted(material, tint);
    const Mat4 m = place.matrix();
    auto p = [&](float x, float y, float z) { return Vec3(m * Vec4(x, y, z, 1)); };
    auto d = [&](float x, float y, float z) { return Vec3(m * Vec4(x, y, z, 0)); };
    const float hx = size.x / 2, hz = size.z / 2, h = size.y;
    // Seen from outside, each wall runs left to right.
    b.add_quad(p(-hx, 0, hz), d(size.x, 0, 0), d(0, h, 0), d(0, 0, 1), {0, 0}, {size.x, h}, tint);
    b.add_quad(p(hx, 0, -hz), d(-size.x, 0, 0), d(0, h, 0), d(0, 0, -1), {0, 0}, {size.x, h}, tint);
    b.add_quad(p(hx, 0, hz), d(0, 0, -size.z), d(0, h, 0), d(1, 0, 0), {0, 0}, {size.z, h}, tint);
    b.add_quad(p(-hx, 0, -hz), d(0, 0, size.z), d(0, h, 0), d(-1, 0, 0), {0, 0}, {size.z, h}, tint);
}

void StaticMeshes::flat(const MaterialRef& material, const Place3& place, Vec2 size, Color tint) {
    const Mat4 m = place.matrix();
    const Vec3 corner(m * Vec4(-size.x / 2, 0, -size.y / 2, 1));
    const Vec3 u(m * Vec4(size.x, 0, 0, 0)), v(m * Vec4(0, 0, size.y, 0));
    // The normal can be a plain up vector because a Place3 only turns about the vertical. size.y
    // is the extent along z.
    at(material).add_quad(corner, u, v, {0, 1, 0}, {0, 0}, size, tinted(material, tint));
}

void StaticMeshes::ribbon(const MaterialRef& material, std::span<const Vec3> path, float width,
                          float offset, float lift, float height, bool closed, float step) {
    RibbonStyle style;
    style.width = width;
    style.offset = offset;
    style.lift = lift;
    style.height = height;
    style.max_step = step;
    style.closed = closed;
    MeshRef mesh = make_ribbon_mesh(path, style);
    // The path is already in the geometry's own frame, hence the identity matrix.
    at(material).add(*mesh, Mat4(1), tinted(material, kWhite));
}

void StaticMeshes::gable(const MaterialRef& material, const MaterialRef& ends, const Place3& place,
                         const Vec3& size, float rise, Color ends_tint) {
    const Mat4 m = place.matrix();
    auto p = [&](float x, float y, float z) { return Vec3(m * Vec4(x, y, z, 1)); };
    const float hx = size.x / 2 + 0.25f, hz = size.z / 2 + 0.35f;  // the eaves overhang
    MeshBuilder& roof = at(material);
    const Color roof_tint = tinted(material, kWhite), end_tint = tinted(ends, ends_tint);
    const Vec3 ridge_a = p(-hx, rise, 0);
    for (float side : {1.0f, -1.0f}) {
        const Vec3 eave_a = p(-hx, 0, hz * side), eave_b = p(hx, 0, hz * side);
        // At right angles to the slope, which climbs by `rise` over hz. With size.z 5.3, hz is 3;
        // a rise of 4 gives a slope length of 5 and a normal of 0, 0.6, 0.8 on the +z side.
        const Vec3 n = glm::normalize(Vec3(m * Vec4(0, hz, rise * side, 0)));
        const float slope = std::sqrt(hz * hz + rise * rise);
        roof.add_quad(eave_a, eave_b - eave_a, ridge_a - eave_a, n, {0, 0}, {2 * hx, slope},
                      roof_tint);
    }
    // The gable ends, in the walls' colour.
    MeshBuilder& wall = at(ends);
    for (float end : {1.0f, -1.0f}) {
        // The ends stand at the walls, without the overhang, and their peak stops 0.05 under the
        // ridge so that it does not poke through the roof.
        const float x = (size.x / 2) * end;
        const Vec3 n(m * Vec4(end, 0, 0, 0));
        const auto a = wall.vertex(p(x, 0, -size.z / 2), n, {0, 0}, end_tint);
        const auto b = wall.vertex(p(x, 0, size.z / 2), n, {size.z, 0}, end_tint);
        const auto c = wall.vertex(p(x, rise - 0.05f, 0), n, {size.z / 2, rise}, end_tint);
        // The corners are the same at both ends but are seen from opposite sides, so the winding
        // is swapped to keep each face outward.
        if (end > 0)
            wall.triangle(a, c, b);
        else
            wall.triangle(a, b, c);
    }
}

void StaticMeshes::disc(const MaterialRef& material, const Vec3& centre, float radius, float inner,
                        float lift, int segments) {
    MeshBuilder& b = at(material);
    const Color colour = tinted(material, kWhite);
    const Vec3 up{0, 1, 0};
    auto ring_point = [&](float r, int i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        return centre + Vec3{std::cos(a) * r, lift, std::sin(a) * r};
    };
    // Texture coordinates come from the position itself, so the pattern runs on unbroken between
    // discs that touch.
    auto uv = [&](const Vec3& p) { return Vec2{p.x, p.z}; };
    auto vertex = [&](const Vec3& p) { return b.vertex(p, up, uv(p), colour); };
    // Without an inner radius this is a fan about the middle: 16 segments give 16 triangles.
    // Otherwise each segment is a strip between two rings, made of two triangles.
    if (inner <= 0) {
        const Vec3 c = centre + Vec3{0, lift, 0};
        const auto mid = vertex(c);
        for (int i = 0; i < segments; ++i) {
            const Vec3 p0 = ring_point(radius, i), p1 = ring_point(radius, i + 1);
            const auto a = vertex(p0), c1 = vertex(p1);
            b.triangle(mid, c1, a);
        }
        return;
    }
    for (int i = 0; i < segments; ++i) {
        const Vec3 o0 = ring_point(radius, i), o1 = ring_point(radius, i + 1);
        const Vec3 i0 = ring_point(inner, i), i1 = ring_point(inner, i + 1);
        const auto a = vertex(o0), c = vertex(o1);
        const auto d = vertex(i0), e = vertex(i1);
        b.triangle(a, d, e);
        b.triangle(a, e, c);
    }
}

std::size_t StaticMeshes::triangle_count() const {
    std::size_t n = 0;
    for (const Part& p : parts_)
        n += p.builder->mesh().triangle_count();
    return n;
}

void StaticMeshes::emit(SceneObject& parent) {
    for (Part& p : parts_) {
        // at() makes a builder as soon as it is asked for one, so a part can be empty; skipping it
        // here avoids a child with nothing to draw.
        if (p.builder->vertex_count() == 0) continue;
        auto& o = parent.create_child(p.material->name);
        auto& r = o.add<MeshRenderer>();
        r.mesh = p.builder->build();
        r.material = p.material;
        r.is_static = true;
    }
    // Starts afresh, so a second emit() does not repeat the geometry and triangle_count() goes
    // back to 0.
    parts_.clear();
}

MeshRef standing_cylinder(float radius_bottom, float radius_top, float height, int segments,
                          bool caps) {
    static MeshCache<std::tuple<float, float, float, int, bool>> meshes;
    // All five values shape the mesh, so all are in the key. Floats are compared exactly: sizes
    // that differ by a rounding error are made separately.
    return meshes.get({radius_bottom, radius_top, height, segments, caps}, [&] {
        MeshRef centred = make_cylinder_mesh(radius_bottom, radius_top, height, segments, caps);
        MeshBuilder b("cylinder");
        b.add(*centred, glm::translate(Mat4(1), Vec3{0, height / 2, 0}));
        return b.build();
    });
}

MeshRef standing_box(const Vec3& size) {
    static MeshCache<std::tuple<float, float, float>> meshes;
    return meshes.get({size.x, size.y, size.z}, [&] {
        MeshBuilder b("box");
        b.add(*make_box_mesh(size), glm::translate(Mat4(1), Vec3{0, size.y / 2, 0}));
        return b.build();
    });
}

}  // namespace vm::content
