// The renderer's frame set-up and the gathering of its draws: the view, the
// lights that matter, culling by distance and view, instancing.

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_frame.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rain_effect.h"
#include "engine/render/render_settings.h"

namespace vm::gl {

namespace {

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The weights sum to 1, so plain white gives 1; a colour already multiplied by its intensity can
// give more, which the callers clamp.
float luminance(const Vec3& c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

// Eases from 0 at `a` to 1 at `b` and stays flat outside them. `a` and `b` must differ, or the
// division has no meaning.
float smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Decides which of two lists a lamp joins in setup_frame. With Auto, a spot is lit per pixel and a
// point per vertex; a directional light is never either, as the sun is handled by itself.
bool per_pixel(const Light& l) {
    if (l.type == LightType::Directional) return false;
    if (l.detail == LightDetail::PerPixel) return true;
    return l.detail == LightDetail::Auto && l.type == LightType::Spot;
}

// Copies the matrix as sixteen floats in a row, column by column as glm stores it.
Instance instance_of(const Mat4& model, const Color& tint) {
    Instance i;
    std::copy(&model[0][0], &model[0][0] + 16, i.model);
    i.tint[0] = tint.r, i.tint[1] = tint.g, i.tint[2] = tint.b, i.tint[3] = tint.a;
    return i;
}

bool blended(const Material& m) {
    return m.blend == Blend::Transparent || m.blend == Blend::Additive;
}

}  // namespace

// Fills the frame's view, sun, ambient, fog and lamps. Both gather methods read the eye, frustum,
// cull distance and lamps set here, so it has to run before them. Needs a live camera or one
// remembered from an earlier frame, since `last_camera_` is dereferenced unchecked.
void Renderer::setup_frame(World& world, Frame& f) {
    if (!scene_.cameras().empty()) {
        const RenderScene::CameraItem& cam = scene_.cameras().back();
        // Kept by value, pose included, so the view can still be rebuilt after the camera object
        // is gone. The projection is made anew from it below, so a resized viewport still gets the
        // right aspect.
        last_camera_ =
            LastCamera{&world.scene(), cam.camera->field_of_view, cam.camera->near_plane,
                       cam.camera->far_plane, scene_.matrix_of(cam.camera->object(), cam.body)};
    }
    const LastCamera& cam = *last_camera_;
    f.view = make_view(cam.fov, cam.near_plane, cam.far_plane, cam.world, f.viewport.width,
                       f.viewport.height);
    f.frustum = Frustum(f.view.view_projection);
    f.time = world.clock().time();
    const RenderSettings& settings = *scene_.settings();
    f.sky = settings.sky.get();

    // The sun: the brightest directional light in play.
    float best = -1;
    for (const RenderScene::LightItem& l : scene_.lights()) {
        if (l.light->type != LightType::Directional) continue;
        Vec3 c = rgb(l.light->color) * l.light->intensity;
        // Starting from -1 lets even a black directional light be chosen and give its direction;
        // of two equally bright ones the first stays.
        if (luminance(c) <= best) continue;
        best = luminance(c);
        f.sun_color = c;
        // Negated: the light shines along its forward axis, while `sun_direction` points back
        // towards the sun.
        f.sun_direction = -glm::normalize(l.light->object().transform().forward());
    }
    // 0 while the sun's luminance is 0.75 or more, 1 at 0.25 or less; at 0.5 it is 0.5. Materials
    // with `emissive_when_dark` scale their glow by it.
    f.darkness = smoothstep(0.25f, 0.75f, 1 - luminance(f.sun_color));

    // The ambient colour, as bright as the sky that gives it.
    float sky_light = 1;
    if (f.sky) {
        Vec3 mid = (rgb(f.sky->color) + rgb(f.sky->horizon_color)) * 0.5f;
        // A mean sky luminance of 0.275 halves the ambient light. The floor of 0.1 keeps a black
        // night sky from removing it altogether.
        sky_light = std::clamp(luminance(mid) / 0.55f, 0.1f, 1.0f);
    }
    f.ambient = rgb(settings.ambient) * (kAmbientStrength * sky_light);

    f.cull = f.view.far_plane;
    // The horizon's colour, so that distant things fade into the sky behind them. With no sky,
    // draw_sky paints the whole background in this colour.
    f.fog_color = f.sky ? rgb(f.sky->horizon_color) : f.ambient;
    if (settings.fog && settings.fog_end > settings.fog_start) {
        // Start and inverse length: fog from 50 to 250 gives {50, 0.005}. The test above keeps the
        // divisor positive.
        f.fog = {settings.fog_start, 1 / (settings.fog_end - settings.fog_start)};
        // What lies wholly beyond the fog's end need not be drawn, so the fog also shortens the
        // cull distance for objects, chunks and per-pixel lamps.
        f.cull = std::min(f.cull, settings.fog_end);
    }
    if (RainEffect* rain = scene_.rain()) f.wetness = std::clamp(rain->wetness, 0.0f, 1.0f);

    // The per-pixel lights nearest the eye, and the per-vertex points.
    struct Candidate {
        SpotLight light;
        float distance;
    };
    std::vector<Candidate> spots;
    for (const RenderScene::LightItem& l : scene_.lights()) {
        const Light& light = *l.light;
        if (light.type == LightType::Directional) continue;
        // Column 3 of the matrix is the lamp's position and column 2 its aim; the aim is
        // normalised below because the matrix may carry a scale.
        const Mat4 m = scene_.matrix_of(light.object(), l.body);
        const Vec3 position = Vec3(m[3]);
        const Vec3 color = rgb(light.color) * light.intensity;
        if (per_pixel(light)) {
            SpotLight s;
            s.position = position;
            s.range = std::max(light.range, 0.01f);
            s.color = color;
            if (light.type == LightType::Spot) {
                s.direction = glm::normalize(Vec3(m[2]));
                // `spot_angle` is the full cone in degrees. At 60 the half angle is 30, so
                // `cos_outer` is 0.866 and `cos_inner`, at 22.5 degrees, 0.924: the inner cosine
                // is the larger one.
                float half = glm::radians(std::clamp(light.spot_angle, 1.0f, 179.0f) * 0.5f);
                s.cos_outer = std::cos(half);
                s.cos_inner = std::cos(half * 0.75f);
            }
            // Distance to the edge of the lamp's reach, negative when the eye is inside it. A lamp
            // 30 m off with range 25 (5) thus comes before one 12 m off with range 5 (7).
            float d = glm::length(position - f.view.eye) - s.range;
            if (d < f.cull) spots.push_back({s, d});
        } else {
            // Neither culled nor sorted here: choose_points picks from this list for each draw,
            // and stores indices into it.
            f.points.push_back({position, std::max(light.range, 0.01f), color});
        }
    }
    std::sort(spots.begin(), spots.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // A vehicle's pair of headlamps lights the road as one lamp between them
    // would: lamps this close, aimed alike, are drawn as one (each costs
    // every pixel it may reach).
    for (std::size_t i = 0; i < spots.size(); ++i) {
        for (std::size_t j = i + 1; j < spots.size();) {
            SpotLight& a = spots[i].light;
            const SpotLight& b = spots[j].light;
            // A `cos_outer` below -1, which no cosine can be, marks a lamp without a cone. The
            // last test keeps such a lamp from merging with a spot.
            const bool pair = glm::length(a.position - b.position) < kLampPairMetres &&
                              glm::dot(a.direction, b.direction) > 0.95f &&
                              (a.cos_outer < -1) == (b.cos_outer < -1);
            if (!pair) {
                ++j;
                continue;
            }
            // The merged lamp must cover both: colours add up, the longer range wins, and the
            // smaller cosine means the wider cone.
            a.position = (a.position + b.position) * 0.5f;
            a.direction = glm::normalize(a.direction + b.direction);
            a.color += b.color;
            a.range = std::max(a.range, b.range);
            a.cos_outer = std::min(a.cos_outer, b.cos_outer);
            a.cos_inner = std::min(a.cos_inner, b.cos_inner);
            // `b` refers into the vector, so the erase has to come after its last use. The next
            // lamp moves into place `j`, which is why `j` does not advance.
            spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
    // Merging comes before this cut, so a pair of headlamps takes one slot, not two. The position
    // in `f.spots` is the lamp's bit number in every draw's `spot_mask`.
    for (const Candidate& c : spots) {
        if (f.spot_count == kMaxSpotLights) break;
        f.spots[static_cast<std::size_t>(f.spot_count++)] = c.light;
    }
    bound_spots(f);
}

// Finds the screen rectangle that the spot lights can touch, for draw_surface to split large draws
// by. `spot_rect_whole` is set first, so each early return means no split.
void Renderer::bound_spots(Frame& f) {
    f.spot_rect_whole = true;
    if (f.spot_count == 0) return;
    // The lights' cones (or spheres) as points around them, on screen.
    std::vector<Vec3> points;
    for (int i = 0; i < f.spot_count; ++i) {
        const SpotLight& s = f.spots[static_cast<std::size_t>(i)];
        if (s.cos_outer < -1) {
            // The eight corners of the cube around the lamp's sphere: the bits of `k` choose the
            // sign on each axis.
            for (int k = 0; k < 8; ++k)
                points.push_back(s.position + Vec3{(k & 1) ? s.range : -s.range,
                                                   (k & 2) ? s.range : -s.range,
                                                   (k & 4) ? s.range : -s.range});
            continue;
        }
        const float sin_outer = std::sqrt(std::max(0.0f, 1 - s.cos_outer * s.cos_outer));
        // Any vector square to the aim will do. A nearly vertical aim is crossed with X instead,
        // as its cross product with Y would be close to zero and could not be normalised.
        const Vec3 side =
            glm::normalize(glm::abs(s.direction.y) < 0.9f ? glm::cross(s.direction, Vec3{0, 1, 0})
                                                          : glm::cross(s.direction, Vec3{1, 0, 0}));
        const Vec3 other = glm::cross(s.direction, side);
        points.push_back(s.position);
        // The cone's end, a disc at the range, and its widest ring.
        for (float along : {s.cos_outer, 1.0f}) {
            // For range 10 and a half angle of 30 degrees: a ring 8.66 along the axis with radius
            // 5, then a disc at 10 with radius 5.77. The floor of 0.2 on the cosine stops very
            // wide cones from giving a huge disc.
            const Vec3 centre = s.position + s.direction * (s.range * along);
            const float radius =
                s.range * (along < 1 ? sin_outer : sin_outer / std::max(s.cos_outer, 0.2f));
            for (int k = 0; k < 8; ++k) {
                // An eighth of a turn, in radians.
                const float a = static_cast<float>(k) * 0.785398f;
                points.push_back(centre + (side * std::cos(a) + other * std::sin(a)) * radius);
            }
        }
    }
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec3& p : points) {
        Vec4 clip = f.view.view_projection * Vec4(p, 1);
        // For a perspective view `w` is the depth ahead of the eye. At or behind the eye the
        // division would blow up or mirror the point, so the rectangle is given up.
        if (clip.w < f.view.near_plane) return;  // the camera is among them
        Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    lo = glm::clamp((lo + 1.0f) * 0.5f, 0.0f, 1.0f);
    hi = glm::clamp((hi + 1.0f) * 0.5f, 0.0f, 1.0f);
    const Vec2 size{static_cast<float>(f.viewport.width), static_cast<float>(f.viewport.height)};
    // A split draw sends its geometry twice: worth it only for a good part
    // of the screen saved.
    if ((hi.x - lo.x) * (hi.y - lo.y) > 0.75f) return;
    const int pad = 2;
    // On an 800 pixel wide viewport, 0.25 to 0.5 gives x 198 and width 402 - 198 = 204. The
    // padding makes up for rounding to whole pixels; the viewport's corner is added because
    // scissor boxes count from the framebuffer's.
    f.spot_rect.x = f.viewport.x + std::max(0, static_cast<int>(lo.x * size.x) - pad);
    f.spot_rect.y = f.viewport.y + std::max(0, static_cast<int>(lo.y * size.y) - pad);
    f.spot_rect.width = std::min(f.viewport.width, static_cast<int>(hi.x * size.x) + pad) -
                        (f.spot_rect.x - f.viewport.x);
    f.spot_rect.height = std::min(f.viewport.height, static_cast<int>(hi.y * size.y) + pad) -
                         (f.spot_rect.y - f.viewport.y);
    // An empty box would draw nothing and a negative size is a GL error, so either falls back to
    // unsplit draws.
    f.spot_rect_whole = f.spot_rect.width <= 0 || f.spot_rect.height <= 0;
}

namespace {

// Bit `i` stands for `f.spots[i]`. Tests the lamp's full sphere, not its cone, so a box behind a
// lamp can still be marked; that costs time but loses no light.
int spot_mask(const Renderer::Frame& f, const Bounds& b) {
    int mask = 0;
    for (int i = 0; i < f.spot_count; ++i) {
        const SpotLight& s = f.spots[static_cast<std::size_t>(i)];
        if (b.distance_to(s.position) < s.range) mask |= 1 << i;
    }
    return mask;
}

// The point lamps nearest to `bounds` that reach it, for lighting per vertex.
void choose_points(const Renderer::Frame& f, const Bounds& bounds, Renderer::Draw& d) {
    std::vector<std::pair<float, int>> reach;
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        float dist = bounds.distance_to(f.points[i].position);
        if (dist < f.points[i].range) reach.push_back({dist, static_cast<int>(i)});
    }
    // Pairs sort by distance, then by index, so equal distances give the same choice as long as
    // the list keeps its order.
    std::sort(reach.begin(), reach.end());
    d.point_count = 0;
    for (const auto& [dist, i] : reach) {
        if (d.point_count == kMaxPointLights) break;
        d.points[static_cast<std::size_t>(d.point_count++)] = i;
    }
}

}  // namespace

// Groups visible objects by mesh and material into instanced draws, then adds the blob shadows. It
// empties `instances_`, so it must run before gather_static, which appends to the same list.
void Renderer::gather_dynamic(Frame& f) {
    instances_.clear();
    struct Group {
        MeshEntry* mesh;
        MaterialRef material;
        std::vector<Instance> instances;
        Bounds bounds;
        float distance = 1e9f;
    };
    std::map<std::pair<const Mesh*, const Material*>, Group> groups;
    for (const RenderScene::Item& item : scene_.items()) {
        const MeshRenderer& r = *item.renderer;
        const Mat4 model = scene_.matrix_of(r.object(), item.body);
        MeshEntry& entry = mesh_entry(r.mesh);
        const Bounds world_bounds = entry.bounds.transformed(model);
        const float d = world_bounds.distance_to(f.view.eye);
        if (d > f.cull || !f.frustum.intersects(world_bounds)) continue;
        Group& g = groups[{r.mesh.get(), r.material.get()}];
        // The pointer outlives later insertions into `meshes_`: an unordered_map does not move its
        // elements when it grows.
        g.mesh = &entry;
        g.material = r.material;
        g.instances.push_back(instance_of(model, r.tint));
        g.bounds.add(world_bounds);
        g.distance = std::min(g.distance, d);
    }
    std::vector<Draw> near;
    for (auto& [key, g] : groups) {
        Draw d;
        d.mesh = g.mesh->gpu.get();
        d.material = g.material;
        d.count = d.mesh->index_count();
        d.instances = static_cast<int>(g.instances.size());
        // A byte offset into the instance buffer, taken before the group's instances are appended.
        // It holds only if `instances_` is uploaded whole and in this order.
        d.instance_offset = instances_.size() * kInstanceStride;
        d.distance = g.distance;
        d.extent = glm::length(g.bounds.size());
        // Lamps are chosen for the group's joint bounds, so all its instances share one set.
        d.spot_mask = spot_mask(f, g.bounds);
        choose_points(f, g.bounds, d);
        instances_.insert(instances_.end(), g.instances.begin(), g.instances.end());
        (blended(*g.material) ? f.blended : near).push_back(d);
    }
    std::sort(near.begin(), near.end(),
              [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    // Near first, so that the depth test can reject what lies behind. `f.blended` gets no such
    // order here.
    f.opaque.insert(f.opaque.end(), near.begin(), near.end());

    // Blob shadows, one instance each: a quad on the ground under the object.
    f.shadow_offset = instances_.size() * kInstanceStride;
    // The shadows must stay in one unbroken run from `shadow_offset`, because draw_shadows draws
    // `shadow_count` instances from there in a single call.
    for (const RenderScene::ShadowItem& s : scene_.shadows()) {
        const Mat4 m = scene_.matrix_of(s.shadow->object(), s.body);
        Vec3 at = Vec3(m[3]);
        if (glm::length(at - f.view.eye) > kShadowDistance) continue;
        Vec3 forward = Vec3(m[2]);
        // Just the heading is kept, so the quad stays level when the object tilts. Forward along
        // +Z gives 0, along +X a quarter turn.
        float yaw = std::atan2(forward.x, forward.z);
        at.y -= s.shadow->ground_offset;
        // Three centimetres up, so the quad does not flicker against the ground.
        at.y += 0.03f;
        Mat4 placed = glm::translate(Mat4(1), at) * glm::rotate(Mat4(1), yaw, Vec3{0, 1, 0}) *
                      glm::scale(Mat4(1), Vec3{s.shadow->size.x, 1, s.shadow->size.y});
        // The strength travels as the tint's alpha; the pass's blending darkens the ground by
        // alpha and ignores the colour.
        instances_.push_back(
            instance_of(placed, {0, 0, 0, std::clamp(s.shadow->strength, 0.0f, 1.0f)}));
        ++f.shadow_count;
    }
}

// Culls the static groups chunk by chunk and makes up to four draws per part, one for each set of
// spot lights that reach its chunks. Touches GL only to refill an index list.
void Renderer::gather_static(Frame& f) {
    std::vector<Draw> draws;
    // The visible chunks of a part, by spot-light mask.
    std::array<std::vector<std::uint32_t>, 4> by_mask;
    std::array<Bounds, 4> bounds_by_mask;
    std::array<float, 4> near_by_mask{};
    for (StaticBatch* batch : scene_.batches()) {
        SceneObject* root = batch->root();
        if (!root) continue;
        BatchEntry& entry = batch_entry(*batch);
        // A group on a body (a bus) moves with it, between physics steps too;
        // its lamps are not baked but chosen per draw.
        const int body = scene_.batch_body(batch);
        const Mat4 group = scene_.matrix_of(*root, body);
        for (std::size_t p = 0; p < batch->parts().size(); ++p) {
            const StaticBatch::Part& part = batch->parts()[p];
            for (int m = 0; m < 4; ++m) {
                // Cleared, not remade, so the lists keep their memory from part to part.
                by_mask[static_cast<std::size_t>(m)].clear();
                bounds_by_mask[static_cast<std::size_t>(m)] = Bounds{};
                near_by_mask[static_cast<std::size_t>(m)] = 1e9f;
            }
            for (std::size_t c = 0; c < part.chunks.size(); ++c) {
                const StaticBatch::Chunk& chunk = part.chunks[c];
                if (chunk.count == 0) continue;
                const Bounds b = chunk.bounds.transformed(group);
                const float d = b.distance_to(f.view.eye);
                if (d > f.cull || !f.frustum.intersects(b)) continue;
                ++f.stats.chunks;
                // Two bits give the index 0 to 3: a chunk reached by both of the first two spot
                // lights goes to list 3.
                const auto m = static_cast<std::size_t>(spot_mask(f, b) & 3);
                by_mask[m].push_back(static_cast<std::uint32_t>(c));
                bounds_by_mask[m].add(b);
                near_by_mask[m] = std::min(near_by_mask[m], d);
            }
            for (std::size_t m = 0; m < 4; ++m) {
                const std::vector<std::uint32_t>& chunks = by_mask[m];
                if (chunks.empty()) continue;
                Draw d;
                d.mesh = entry.parts[p].get();
                d.material = part.material;
                // The group's matrix as a one-instance draw: every draw
                // reads its matrix from the same arrays.
                d.instances = 1;
                d.instance_offset = instances_.size() * kInstanceStride;
                instances_.push_back(instance_of(group, {1, 1, 1, 1}));
                d.spot_mask = static_cast<int>(m);
                d.distance = near_by_mask[m];
                d.extent = glm::length(bounds_by_mask[m].size());
                if (body >= 0) choose_points(f, bounds_by_mask[m], d);
                // One stretch of the part's indices draws as it is; scattered
                // chunks are gathered into one list of their own.
                bool contiguous = true;
                // Chunk numbers were pushed in rising order, so neighbours can be compared
                // directly. Chunks at 0 with 300 indices and at 300 with 120 join into one draw of
                // 420.
                for (std::size_t i = 1; i < chunks.size() && contiguous; ++i)
                    contiguous =
                        part.chunks[chunks[i]].first ==
                        part.chunks[chunks[i - 1]].first + part.chunks[chunks[i - 1]].count;
                if (contiguous) {
                    d.first = part.chunks[chunks.front()].first;
                    const StaticBatch::Chunk& last = part.chunks[chunks.back()];
                    d.count = static_cast<GLsizei>(last.first + last.count - d.first);
                } else {
                    auto& slot = entry.compact[p][m];
                    if (!slot) slot = std::make_unique<Compact>();
                    Compact& c = *slot;
                    // Refilled when the visible set differs or the batch's indices have changed;
                    // with a still camera the list is reused as it is.
                    if (c.chunks != chunks || c.indices_version != batch->indices_version()) {
                        std::vector<std::uint32_t> indices;
                        for (std::uint32_t i : chunks) {
                            const StaticBatch::Chunk& ch = part.chunks[i];
                            indices.insert(indices.end(), part.visible.begin() + ch.first,
                                           part.visible.begin() + ch.first + ch.count);
                        }
                        if (!c.buffer) glGenBuffers(1, &c.buffer);
                        // The element buffer binding belongs to the bound vertex array; without
                        // this, the bind below would replace the index list of whichever mesh was
                        // bound last.
                        glBindVertexArray(0);
                        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.buffer);
                        glBufferData(
                            GL_ELEMENT_ARRAY_BUFFER,
                            static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                            indices.data(), GL_DYNAMIC_DRAW);
                        // Set and version are recorded together with the upload, since the test
                        // above trusts them to describe the buffer's contents.
                        c.chunks = chunks;
                        c.indices_version = batch->indices_version();
                        c.count = static_cast<GLsizei>(indices.size());
                    }
                    d.element_buffer = c.buffer;
                    d.count = c.count;
                }
                draws.push_back(d);
            }
        }
    }
    std::sort(draws.begin(), draws.end(),
              [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    // Appended behind what `f.opaque` already holds, so the moving things stay first when
    // gather_dynamic has run before.
    for (Draw& d : draws)
        (blended(*d.material) ? f.blended : f.opaque).push_back(d);
}

}  // namespace vm::gl
