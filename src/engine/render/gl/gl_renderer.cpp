#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_frame.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rain_effect.h"
#include "engine/render/render_settings.h"

namespace vm::gl {

namespace {

// The order in which the splash's frames compile them: the common ones
// first. The cut-out variants are left to their first use: few of the
// game's materials are cut out, and each program the driver holds costs it
// about two megabytes.
constexpr int kPrepareOrder[] = {0, kTextured, kSpots, kTextured | kSpots};

std::string defines_of(int variant) {
    std::string d;
    if (variant & kTextured) d += "#define TEXTURED\n";
    if (variant & kSpots) d += "#define SPOTS\n";
    if (variant & kCutout) d += "#define CUTOUT\n";
    return d;
}

}  // namespace

Renderer::Surface::Surface(bool gles, int variant)
    : program(std::make_unique<Program>("surface" + std::to_string(variant), gles,
                                        defines_of(variant), shaders::kSurfaceVertex,
                                        shaders::kSurfaceFragment)) {
    // One list of names serves each variant: a uniform that a variant does not use gets location
    // -1, and GL silently ignores writes to that location.
    auto u = [&](const char* n) { return program->uniform(n); };
    view_projection = u("u_view_projection");
    eye = u("u_eye");
    uv_scale = u("u_uv_scale");
    color = u("u_color");
    sun_direction = u("u_sun_direction");
    sun_color = u("u_sun_color");
    ambient = u("u_ambient");
    unlit = u("u_unlit");
    fog = u("u_fog");
    point_count = u("u_point_count");
    point_position = u("u_point_position");
    point_color = u("u_point_color");
    texture = u("u_texture");
    fog_color = u("u_fog_color");
    emissive = u("u_emissive");
    emission_from_alpha = u("u_emission_from_alpha");
    gloss = u("u_gloss");
    shade = u("u_shade");
    sheen = u("u_sheen");
    spot_position = u("u_spot_position");
    spot_direction = u("u_spot_direction");
    spot_color = u("u_spot_color");
    spot_count = u("u_spot_count");
}

Renderer::Renderer(bool gles) : gles_(gles), surfaces_(kVariantCount), pacer_(kFlushTriangles) {
    shadow_ = std::make_unique<Program>("shadow", gles, "", shaders::kShadowVertex,
                                        shaders::kShadowFragment);
    rain_ =
        std::make_unique<Program>("rain", gles, "", shaders::kRainVertex, shaders::kRainFragment);
    // One program for every sky, stars and the sun's glow by amounts: a
    // program the driver holds costs it a megabyte or two.
    sky_ = std::make_unique<Program>("sky", gles, "", shaders::kSkyVertex, shaders::kSkyFragment);
    glGenBuffers(1, &instance_buffer_);
    glGenVertexArrays(1, &empty_vao_);
    Mesh quad;
    quad.name = "blob";
    for (Vec3 p :
         {Vec3{-0.5f, 0, -0.5f}, Vec3{0.5f, 0, -0.5f}, Vec3{0.5f, 0, 0.5f}, Vec3{-0.5f, 0, 0.5f}}) {
        quad.positions.push_back(p);
        quad.normals.push_back({0, 1, 0});
    }
    quad.indices = {0, 2, 1, 0, 3, 2};
    shadow_quad_ = std::make_unique<GpuMesh>();
    shadow_quad_->upload(quad);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteVertexArrays(1, &empty_vao_);
}

// The variant is used as an index without a range check, so it must stay below kVariantCount. The
// reference stays good because the table is never resized after construction.
Renderer::Surface& Renderer::surface(int variant) {
    auto& s = surfaces_[static_cast<std::size_t>(variant)];
    if (!s) s = std::make_unique<Surface>(gles_, variant);
    return *s;
}

// The cursor only moves forward, and variants that a normal draw has already compiled are passed
// over without using up the call. Each true therefore stands for exactly one new compile.
bool Renderer::prepare_next_variant() {
    constexpr int count = static_cast<int>(std::size(kPrepareOrder));
    while (next_prepared_ < count) {
        int v = kPrepareOrder[next_prepared_++];
        if (surfaces_[static_cast<std::size_t>(v)]) continue;
        Surface& s = surface(v);
        // Drawing once makes the driver finish its work on the program.
        glUseProgram(s.program->id());
        // A core context refuses to draw without a vertex array bound, even when no attribute is
        // read.
        glBindVertexArray(empty_vao_);
        glDrawArrays(GL_TRIANGLES, 0, 0);
        return true;
    }
    return false;
}

Renderer::MeshEntry& Renderer::mesh_entry(const MeshRef& mesh) {
    auto& e = meshes_[mesh.get()];
    if (!e.gpu || e.mesh.expired()) {
        e.mesh = mesh;
        e.gpu = std::make_unique<GpuMesh>();
        e.gpu->upload(*mesh);
        e.bounds = mesh->bounds();
    }
    return e;
}

// GL ignores the name 0, so a list that never got a buffer needs no check.
Renderer::Compact::~Compact() {
    glDeleteBuffers(1, &buffer);
}

Renderer::BatchEntry& Renderer::batch_entry(StaticBatch& batch) {
    BatchEntry& e = batch_gpu_[batch.id()];
    if (e.parts.empty() && !batch.parts().empty()) {
        for (std::size_t i = 0; i < batch.parts().size(); ++i) {
            auto gpu = std::make_unique<GpuMesh>();
            gpu->upload(batch.upload_data(i));
            e.parts.push_back(std::move(gpu));
        }
        e.compact.resize(batch.parts().size());
        batch.release_upload_data();
    }
    if (e.indices_version != batch.indices_version()) {
        for (std::size_t i = 0; i < e.parts.size(); ++i)
            e.parts[i]->upload_indices(batch.parts()[i].visible);
        e.indices_version = batch.indices_version();
    }
    if (e.light_version != batch.light_version()) {
        for (std::size_t i = 0; i < e.parts.size(); ++i)
            e.parts[i]->upload_lamps(batch.parts()[i].light);
        e.light_version = batch.light_version();
        batch.release_light();
    }
    return e;
}

FrameStats Renderer::draw(World& world, const Viewport& viewport) {
    ++frame_;
    scene_.update(world);
    if (scene_.rebuilds() != seen_rebuilds_) {
        seen_rebuilds_ = scene_.rebuilds();
        // What the scene no longer holds leaves the GPU; a hidden group keeps
        // its copy, since its batch gave back what an upload needs.
        std::erase_if(meshes_, [](const auto& e) { return e.second.mesh.expired(); });
        std::erase_if(batch_gpu_, [&](const auto& e) { return !scene_.holds_batch(e.first); });
        std::vector<MaterialRef> materials;
        for (const RenderScene::Item& item : scene_.items())
            materials.push_back(item.renderer->material);
        for (const StaticBatch* b : scene_.batches())
            for (const StaticBatch::Part& part : b->parts())
                materials.push_back(part.material);
        // A new scene keeps only its own patterns: the shared materials of
        // the town or the menu live on after their scene, and a level held
        // ten textures (three megabytes) it never drew. Within a scene
        // a texture stays while its material lives, so that an object shown
        // again does not wait for its pattern to be made.
        if (&world.scene() != textured_scene_) {
            textured_scene_ = &world.scene();
            textures_.keep_only(materials);
        } else {
            textures_.collect();
        }
        // The scene's patterns, made together before its first frame needs them.
        textures_.prepare(materials);
    }

    Frame f;
    f.viewport = viewport;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    if (last_camera_ && last_camera_->scene != &world.scene()) last_camera_.reset();
    if (scene_.cameras().empty() && !last_camera_) {
        // Nothing to look through: a black view.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return f.stats;
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    setup_frame(world, f);
    view_ = f.view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Fronts are counter-clockwise by the ordinary cross product in a
    // left-handed world, so they turn clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    gather_dynamic(f);
    gather_static(f);
    // One upload of every instance of the frame.
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * kInstanceStride),
                 instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);

    for (const Draw& d : f.opaque)
        draw_surface(f, d);
    draw_shadows(f);
    draw_sky(f);
    std::sort(f.blended.begin(), f.blended.end(),
              [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    for (const Draw& d : f.blended)
        draw_surface(f, d);
    draw_rain(f);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return f.stats;
}

void Renderer::count_draw(Frame& f, std::size_t triangles) {
    ++f.stats.draw_calls;
    f.stats.triangles += triangles;
    pacer_.sent(triangles);
}

}  // namespace vm::gl
