#pragma once
// StaticBatch: the static renderers of one group merged for drawing. Every
// static MeshRenderer that belongs to the group (shown or not) is carried
// into the group root's space once; its triangles are sorted by material
// and by the square cell of the group's xz plane they lie in, so that a
// chunk past the fog or outside the view is skipped as a whole. Which
// sources are shown is read again whenever the world's activation changes:
// a hidden object or a disabled renderer takes its triangles out.
//
// Plain opaque materials (no pattern, no glow) that differ only in their
// colour become one part: the colour goes into the vertices.
//
// Point lamps are baked here too: each vertex gets the light of the fixed
// lamps that reach it, worked out again only when the set of lamps changes.
//
// CPU data only; the GL renderer uploads what it finds here, once: after
// the upload the parts give back their uvs and colours, and after each
// upload of the baked light that light (the positions and normals stay, for
// baking the lamps again).

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vm {

class MeshRenderer;
class SceneObject;

// The group a static renderer's object belongs to: the nearest object, it
// or above, with a StaticGroup component; else its top-level object.
SceneObject& static_group_root(SceneObject& object);

// A fixed lamp as the baking sees it, in world space.
struct BakedLight {
    Vec3 position{0, 0, 0};
    Vec3 color{1, 1, 1};  // colour x intensity
    float range = 10;
    Vec3 direction{0, 0, 1};    // spot lights
    float cos_half_angle = -2;  // a point light shines all round
    bool operator==(const BakedLight&) const = default;
};

// The light a lamp gives a surface at `p` facing `n`.
Vec3 lamp_light(const BakedLight& lamp, const Vec3& p, const Vec3& n);

// A part's vertices asked for again after the batch gave them back: the
// renderer keeps a group's GPU copy for as long as the group lives, so a
// second upload is a fault in its bookkeeping (and would draw white).
class UploadDataReleased : public EngineError {
public:
    using EngineError::EngineError;
};

class StaticBatch {
public:
    struct Chunk {
        Bounds bounds;                       // group space
        std::uint32_t first = 0, count = 0;  // in `visible`
    };
    // Everything of one material.
    struct Part {
        MaterialRef material;
        // Group space; colours carry the renderers' tints. Uvs and colours
        // are empty once the batch gave back its upload data.
        Mesh mesh;
        std::vector<Chunk> chunks;
        std::vector<std::uint32_t> visible;  // the indices drawn now, chunk by chunk
        // Baked lamp light per vertex; empty once given back after its
        // upload (the next bake works it out again whole).
        std::vector<Vec3> light;
    };

    // Gathers the static renderers that belong to the group of `root`; with
    // `release_meshes` they give their meshes back once merged.
    void build(SceneObject& root, float chunk_size, bool release_meshes = false);
    // Reads again which sources are shown; true when what is drawn changed.
    bool refresh_visibility();
    // Bakes `lamps` into every vertex; `group_world` is the root's world matrix.
    void bake(std::span<const BakedLight> lamps, const Mat4& group_world);

    const std::vector<Part>& parts() const { return parts_; }
    // Part `part`'s mesh with all it needs for the GPU. Throws
    // UploadDataReleased, naming the group and the material, once
    // release_upload_data() was called.
    const Mesh& upload_data(std::size_t part) const;
    // Gives back what only the upload needed: every part's uvs and colours.
    void release_upload_data();
    // Gives back the baked light, once the GPU holds it.
    void release_light();
    bool upload_data_released() const { return released_; }
    // Whether the sources gave their meshes back: the group cannot be merged again.
    bool meshes_released() const { return meshes_released_; }
    SceneObject* root() const;
    // Unique to each build, for the GPU copies.
    std::uint64_t id() const { return id_; }
    // Whether `renderer` was merged into this batch.
    bool contains(const MeshRenderer* renderer) const { return members_.count(renderer) > 0; }
    std::size_t source_count() const { return sources_.size(); }
    std::size_t triangle_count() const;
    // Bumped whenever `visible` or `light` change, for the uploads.
    std::uint64_t indices_version() const { return indices_version_; }
    std::uint64_t light_version() const { return light_version_; }

private:
    struct Range {
        std::uint32_t source, first, count;  // in `all`
    };
    struct ChunkSources {
        std::vector<std::uint32_t> all;  // every index of the chunk
        std::vector<Range> ranges;
    };
    void rebuild_visible();

    Handle<SceneObject> root_;
    std::vector<Handle<MeshRenderer>> sources_;
    std::unordered_set<const MeshRenderer*> members_;
    std::vector<bool> shown_;
    std::vector<Part> parts_;
    std::vector<std::vector<ChunkSources>> chunk_sources_;  // per part, per chunk
    std::uint64_t id_ = 0;
    std::uint64_t indices_version_ = 0;
    std::uint64_t light_version_ = 0;
    bool released_ = false;
    bool meshes_released_ = false;
};

}  // namespace vm
