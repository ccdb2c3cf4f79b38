/*
 * Merges a group's static renderers into one mesh per drawn material, in the group's own space.
 * build() copies the vertices, sorts whole triangles into square cells and notes which renderer
 * each run of indices came from, so that showing or hiding a renderer only picks runs again and
 * leaves the vertices alone. bake() sums the lamps into a light array beside the vertices. Version
 * counters rise when the index lists or the light are redone. The chunk sources run parallel to
 * the parts and their chunks, and the two must keep the same order.
 */
#include "engine/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace vm {

namespace {

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Walks the group's objects, shown or not, stopping at nested groups.
template <class F>
void for_each_member(SceneObject& o, bool is_root, F&& fn) {
    // The root may carry a StaticGroup itself; only one met below it ends the walk, as that one
    // merges its own members.
    if (!is_root && o.try_get<StaticGroup>()) return;
    fn(o);
    for (auto& child : o.children())
        if (!child->destroyed()) for_each_member(*child, false, fn);
}

// Plain opaque materials that differ only in colour draw as one: the colour
// goes into the vertices. Returns the shared material that stands for
// `m`, or nullptr when `m` must draw as itself (a pattern, a glow, a blend).
MaterialRef plain_stand_in(const Material& m) {
    const bool plain = m.texture.pattern == Pattern::None && m.blend == Blend::Opaque &&
                       m.emissive.r == 0 && m.emissive.g == 0 && m.emissive.b == 0;
    if (!plain) return nullptr;
    struct Key {
        bool unlit, double_sided;
        float gloss, wettable;
        bool operator<(const Key& o) const {
            return std::tie(unlit, double_sided, gloss, wettable) <
                   std::tie(o.unlit, o.double_sided, o.gloss, o.wettable);
        }
    };
    // Shared by all groups for the life of the program: equal settings give the same material
    // object, which lets build() tell parts apart by address.
    static std::map<Key, MaterialRef> shared;
    MaterialRef& slot = shared[{m.unlit, m.double_sided, m.gloss, m.wettable}];
    if (!slot) {
        Material p;
        p.name = "Plain colours";
        p.color = {1, 1, 1, 1};
        p.unlit = m.unlit;
        p.double_sided = m.double_sided;
        p.gloss = m.gloss;
        p.wettable = m.wettable;
        slot = make_material(std::move(p));
    }
    return slot;
}

}  // namespace

// The nearest StaticGroup wins, counting one on the object itself; without any, the topmost
// ancestor is the root.
SceneObject& static_group_root(SceneObject& object) {
    SceneObject* o = &object;
    for (; o; o = o->parent())
        if (o->try_get<StaticGroup>()) return *o;
    o = &object;
    while (o->parent())
        o = o->parent();
    return *o;
}

// Light from one lamp on a point with a unit normal, black from the range outwards. The falloff is
// the square of 1 - (d / range)^2, which comes to zero smoothly: halfway out it is 0.75 squared,
// about 0.56, times the cosine to the normal.
Vec3 lamp_light(const BakedLight& lamp, const Vec3& p, const Vec3& n) {
    Vec3 to = lamp.position - p;
    float d = glm::length(to);
    if (d >= lamp.range) return {0, 0, 0};
    // A point at the lamp itself has no direction to it, so straight up stands in and nothing is
    // divided by zero.
    Vec3 l = d > 1e-4f ? to / d : Vec3{0, 1, 0};
    float k = 1 - (d * d) / (lamp.range * lamp.range);
    float lit = std::max(glm::dot(n, l), 0.0f) * k * k;
    // A cosine of -1 means no cone. For a half angle of 60 degrees the cosine is 0.5 and the soft
    // band 0.05 wide: no light at 0.5, full light from 0.55 inwards.
    if (lamp.cos_half_angle > -1) {
        float c = glm::dot(-l, lamp.direction);
        // A soft edge over the outer tenth of the cone.
        float edge = (c - lamp.cos_half_angle) / std::max(1e-3f, 0.1f * (1 - lamp.cos_half_angle));
        lit *= std::clamp(edge, 0.0f, 1.0f);
    }
    return lamp.color * lit;
}

void StaticBatch::build(SceneObject& root, float chunk_size, bool release_meshes) {
    static std::uint64_t next_id = 0;
    // Ids start at 1 and grow with each build, so a group merged again has a new id even under the
    // same root.
    id_ = ++next_id;
    root_ = root.handle();
    sources_.clear();
    members_.clear();
    parts_.clear();
    released_ = false;
    meshes_released_ = false;
    chunk_sources_.clear();
    // Keeps the division by the cell size valid for a chunk size of zero or less.
    const float cell = std::max(chunk_size, 1.0f);
    const Mat4 to_group = glm::inverse(root.transform().world_matrix());

    // Hidden and disabled renderers are gathered too, so that showing them later needs no new
    // merge.
    std::vector<MeshRenderer*> members;
    for_each_member(root, true, [&](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get());
                r && !r->destroyed() && r->is_static && r->mesh && r->material &&
                &static_group_root(o) == &root)
                members.push_back(r);
    });

    // Per material: cell -> the chunk's triangles as they come in.
    struct Building {
        Mesh mesh;
        std::map<std::pair<int, int>, ChunkSources> cells;  // ordered by (z, x): rows of cells
    };
    std::unordered_map<const Material*, std::size_t> part_of;
    std::vector<Building> building;
    // Each source's part, and room for every part's vertices made at once:
    // grown as they come, the vertex arrays would hold up to twice their size
    // while the sources are still alive beside them.
    std::vector<std::size_t> part_of_member;
    std::vector<std::size_t> part_vertices;
    std::vector<MaterialRef> stand_ins;
    for (MeshRenderer* r : members) {
        MaterialRef stand_in = plain_stand_in(*r->material);
        const MaterialRef& drawn = stand_in ? stand_in : r->material;
        // The part's index is the current number of parts, which is used only when the material is
        // new.
        auto [it, added] = part_of.try_emplace(drawn.get(), parts_.size());
        if (added) {
            parts_.push_back({});
            parts_.back().material = drawn;
            building.push_back({});
            building.back().mesh.name = drawn->name;
            part_vertices.push_back(0);
        }
        part_of_member.push_back(it->second);
        part_vertices[it->second] += r->mesh->positions.size();
        // `drawn` may refer to stand_in, so the move has to come after its last use.
        stand_ins.push_back(std::move(stand_in));
    }
    for (std::size_t p = 0; p < building.size(); ++p) {
        // A vertex used in two chunks is copied into each: a little more room.
        const std::size_t room = part_vertices[p] + part_vertices[p] / 16;
        Mesh& m = building[p].mesh;
        m.positions.reserve(room);
        m.normals.reserve(room);
        m.uvs.reserve(room);
        m.colors.reserve(room);
    }
    std::vector<Vec3> placed;
    for (std::size_t k = 0; k < members.size(); ++k) {
        MeshRenderer* r = members[k];
        const auto source = static_cast<std::uint32_t>(sources_.size());
        sources_.push_back(r->handle_as<MeshRenderer>());
        members_.insert(r);
        // What a stand-in leaves out of the material goes into the vertices.
        const Color colour = stand_ins[k] ? multiply(r->material->color, r->tint) : r->tint;
        Building& b = building[part_of_member[k]];
        const Mesh& m = *r->mesh;
        const Mat4 t = to_group * r->object().transform().world_matrix();
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(t)));
        const bool mirrored = glm::determinant(glm::mat3(t)) < 0;
        placed.resize(m.positions.size());
        for (std::size_t v = 0; v < m.positions.size(); ++v)
            placed[v] = Vec3(t * Vec4(m.positions[v], 1));
        // Vertices are copied once per chunk they are used in.
        std::map<std::pair<int, int>, std::vector<std::uint32_t>> remap;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            std::uint32_t tri[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
            // Mirroring turns the winding round; swapping two corners keeps the front outwards.
            if (mirrored) std::swap(tri[1], tri[2]);
            Vec3 centre = (placed[tri[0]] + placed[tri[1]] + placed[tri[2]]) / 3.0f;
            // The centre decides for the whole triangle, so none is cut at a cell's border. Floor,
            // not a plain cast, keeps the cells even around zero: with 64 metre cells x = -10
            // falls in cell -1 and x = 10 in cell 0.
            std::pair<int, int> key{static_cast<int>(std::floor(centre.z / cell)),
                                    static_cast<int>(std::floor(centre.x / cell))};
            ChunkSources& chunk = b.cells[key];
            // Sources are merged one after another, so each has at most one unbroken range in a
            // chunk, opened at its first triangle there.
            if (chunk.ranges.empty() || chunk.ranges.back().source != source)
                chunk.ranges.push_back({source, static_cast<std::uint32_t>(chunk.all.size()), 0});
            auto& map = remap[key];
            if (map.empty()) map.assign(m.positions.size(), UINT32_MAX);
            for (std::uint32_t v : tri) {
                // UINT32_MAX marks a vertex not yet copied into this cell.
                if (map[v] == UINT32_MAX) {
                    map[v] = static_cast<std::uint32_t>(b.mesh.positions.size());
                    b.mesh.positions.push_back(placed[v]);
                    Vec3 n = v < m.normals.size() ? normal_matrix * m.normals[v] : Vec3{0, 1, 0};
                    b.mesh.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : n);
                    b.mesh.uvs.push_back(v < m.uvs.size() ? m.uvs[v] : Vec2{0, 0});
                    b.mesh.colors.push_back(
                        multiply(v < m.colors.size() ? m.colors[v] : Color{}, colour));
                }
                chunk.all.push_back(map[v]);
            }
            chunk.ranges.back().count += 3;
        }
        // Given back as soon as it is merged, the sources shrink as the
        // merged copy grows.
        if (release_meshes) r->mesh.reset();
    }

    for (std::size_t p = 0; p < parts_.size(); ++p) {
        Part& part = parts_[p];
        part.mesh = std::move(building[p].mesh);
        // An empty colour array means white, so one that is white throughout is not kept.
        if (std::all_of(part.mesh.colors.begin(), part.mesh.colors.end(),
                        [](const Color& c) { return c == Color{}; }))
            part.mesh.colors.clear();
        part.mesh.shrink_to_fit();
        // Zero also tells bake() that a vertex has not been worked out yet.
        part.light.assign(part.mesh.positions.size(), Vec3{0, 0, 0});
        auto& chunks = chunk_sources_.emplace_back();
        // The map's order fixes the chunks' order, and chunk and sources are added together, so
        // one index serves both.
        for (auto& [key, sources] : building[p].cells) {
            Chunk c;
            // Taken over all sources, hidden ones included, so the bounds stay valid whichever are
            // shown.
            for (std::uint32_t i : sources.all)
                c.bounds.add(part.mesh.positions[i]);
            part.chunks.push_back(c);
            sources.all.shrink_to_fit();
            sources.ranges.shrink_to_fit();
            chunks.push_back(std::move(sources));
        }
    }
    shown_.assign(sources_.size(), false);
    refresh_visibility();
    // Needed for a group that starts wholly hidden: the refresh then finds no change and does not
    // build the lists itself.
    rebuild_visible();
    meshes_released_ = release_meshes;
}

// A renderer that is gone counts as hidden. The index lists are rebuilt only when some flag
// changed, and the result says whether they were.
bool StaticBatch::refresh_visibility() {
    bool changed = false;
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        MeshRenderer* r = sources_[s].get();
        bool shown = r && r->active_and_enabled();
        if (shown != shown_[s]) {
            shown_[s] = shown;
            changed = true;
        }
    }
    if (changed) rebuild_visible();
    return changed;
}

// Joins the shown sources' ranges into one index list per part, chunk after chunk, so that each
// chunk is one unbroken run. If chunk 0 keeps 12 indices, chunk 1 starts at 12; a chunk with
// nothing shown gets a count of 0.
void StaticBatch::rebuild_visible() {
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        Part& part = parts_[p];
        part.visible.clear();
        for (std::size_t c = 0; c < part.chunks.size(); ++c) {
            const ChunkSources& cs = chunk_sources_[p][c];
            part.chunks[c].first = static_cast<std::uint32_t>(part.visible.size());
            for (const Range& r : cs.ranges)
                if (shown_[r.source])
                    part.visible.insert(part.visible.end(), cs.all.begin() + r.first,
                                        cs.all.begin() + r.first + r.count);
            part.chunks[c].count =
                static_cast<std::uint32_t>(part.visible.size()) - part.chunks[c].first;
        }
    }
    ++indices_version_;
}

// Lamps are in world space, so positions and normals are carried there by the group's matrix; the
// result holds only while the group stays put. Hidden sources are lit as well, which spares a new
// bake when they are shown.
void StaticBatch::bake(std::span<const BakedLight> lamps, const Mat4& group_world) {
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(group_world)));
    std::vector<const BakedLight*> near;
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        Part& part = parts_[p];
        // Clears the last bake, and brings the array back to full size if release_light() has
        // emptied it.
        part.light.assign(part.mesh.positions.size(), Vec3{0, 0, 0});
        for (std::size_t c = 0; c < part.chunks.size(); ++c) {
            // The lamps that reach this chunk at all.
            Bounds world = part.chunks[c].bounds.transformed(group_world);
            near.clear();
            for (const BakedLight& lamp : lamps)
                if (world.distance_to(lamp.position) < lamp.range) near.push_back(&lamp);
            // The chunk's vertices stay at zero. No other chunk uses them, since build() copies
            // vertices per cell.
            if (near.empty()) continue;
            const ChunkSources& cs = chunk_sources_[p][c];
            for (std::uint32_t v : cs.all) {
                // A vertex shared by triangles of the chunk is lit once.
                if (part.light[v] != Vec3{0, 0, 0}) continue;
                Vec3 pos = Vec3(group_world * Vec4(part.mesh.positions[v], 1));
                Vec3 n = glm::normalize(normal_matrix * part.mesh.normals[v]);
                Vec3 sum{0, 0, 0};
                for (const BakedLight* lamp : near)
                    sum += lamp_light(*lamp, pos, n);
                // Never exactly zero once worked out, so the check above holds.
                part.light[v] = glm::max(sum, Vec3{1e-6f});
            }
        }
    }
    // Rises even when no lamp reaches the group, since a version of 0 means never baked and would
    // have RenderScene bake it again.
    ++light_version_;
}

// Refuses once the uvs and colours are gone, because an emptied colour array would otherwise read
// as white. An index past the last part throws std::out_of_range.
const Mesh& StaticBatch::upload_data(std::size_t part) const {
    const Part& p = parts_.at(part);
    if (released_) {
        const SceneObject* r = root_.get();
        throw UploadDataReleased("static group '" + (r ? r->name() : std::string("(gone)")) +
                                 "', part '" + p.mesh.name +
                                 "': uploaded once already, its uvs and colours are given back");
    }
    return p.mesh;
}

// Swapping with a temporary frees the memory, which clear() would keep as capacity. Positions and
// normals stay, because bake() reads them.
void StaticBatch::release_upload_data() {
    for (Part& p : parts_) {
        std::vector<Vec2>().swap(p.mesh.uvs);
        std::vector<Color>().swap(p.mesh.colors);
    }
    released_ = true;
}

void StaticBatch::release_light() {
    for (Part& p : parts_)
        std::vector<Vec3>().swap(p.light);
}

SceneObject* StaticBatch::root() const {
    return root_.get();
}

// Counts the triangles of shown sources only, whether or not their chunks end up being drawn.
std::size_t StaticBatch::triangle_count() const {
    std::size_t n = 0;
    for (const Part& p : parts_)
        n += p.visible.size() / 3;
    return n;
}

}  // namespace vm
