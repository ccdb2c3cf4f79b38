#pragma once
// The OpenGL renderer: draws what the world's current scene holds through
// its live camera with the highest depth. It never changes the scene.
//
// With no live camera it keeps the view of the last camera it drew the
// same scene with; a scene that never had one is black.
//
// Per frame, in this order: the opaque surfaces (moving things first, then
// the static groups' visible chunks, near ones first), the blob shadows,
// the sky (a full-screen triangle at the far plane), transparent surfaces
// back to front, the rain. A glFlush every twelve thousand or so triangles
// lets the software rasteriser's threads start on what is sent while the
// rest is prepared.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_flush_pacer.h"
#include "engine/render/gl/gl_mesh.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_textures.h"
#include "engine/render/render_scene.h"
#include "engine/render/view.h"

namespace vm {
class World;
}

namespace vm::gl {

struct FrameStats {
    int draw_calls = 0;
    std::size_t triangles = 0;  // sent to the GPU, instances counted
    int chunks = 0;             // static chunks drawn
};

// Pixels of the bound framebuffer, from its bottom-left corner.
struct Viewport {
    int x = 0, y = 0, width = 1, height = 1;
};

class Renderer {
public:
    explicit Renderer(bool gles);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the current scene into `viewport`, depth cleared first, colour
    // overwritten everywhere (the sky fills what nothing covers).
    FrameStats draw(World& world, const Viewport& viewport);
    // Compiles one more of the shader variants that the game's materials
    // draw with, if not made yet; false when all are ready. Called in the
    // frames of the splash, so that no later frame stalls on a compile.
    bool prepare_next_variant();

    RenderScene& scene() { return scene_; }
    // The view of the last frame drawn (tests project with it).
    const View& last_view() const { return view_; }
    bool gles() const { return gles_; }
    // Pattern textures held now.
    std::size_t texture_count() const { return textures_.count(); }

    // The renderer's own working types (gl_frame.h).
    struct Surface;
    struct Frame;
    struct Draw;

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
        Bounds bounds;
    };
    // The visible chunks of one material, copied into one index list so
    // that they draw in one call; made again only when the set changes.
    struct Compact {
        std::vector<std::uint32_t> chunks;  // the set it holds
        std::uint64_t indices_version = 0;
        GLuint buffer = 0;
        GLsizei count = 0;
        Compact() = default;
        Compact(const Compact&) = delete;
        Compact& operator=(const Compact&) = delete;
        ~Compact();
    };
    struct BatchEntry {
        std::vector<std::unique_ptr<GpuMesh>> parts;
        // Per part, one per spot-light mask (the chunks the spots reach
        // draw apart from the others).
        std::vector<std::array<std::unique_ptr<Compact>, 4>> compact;
        std::uint64_t indices_version = 0, light_version = 0;
    };
    Surface& surface(int variant);
    MeshEntry& mesh_entry(const MeshRef& mesh);
    BatchEntry& batch_entry(StaticBatch& batch);
    void setup_frame(World& world, Frame& f);
    void gather_dynamic(Frame& f);
    void gather_static(Frame& f);
    void draw_surface(Frame& f, const Draw& d);
    void issue_surface(Frame& f, const Draw& d, int variant, const PatternTexture* tex, float gloss,
                       float wet);
    void bound_spots(Frame& f);
    void draw_shadows(Frame& f);
    void draw_sky(Frame& f);
    void draw_rain(Frame& f);
    void count_draw(Frame& f, std::size_t triangles);

    bool gles_;
    RenderScene scene_;
    Textures textures_;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<std::uint64_t, BatchEntry> batch_gpu_;
    std::uint64_t seen_rebuilds_ = 0;
    const Scene* textured_scene_ = nullptr;  // the scene whose patterns the textures hold
    std::vector<std::unique_ptr<Surface>> surfaces_;
    std::unique_ptr<Program> shadow_, rain_, sky_;
    GLuint instance_buffer_ = 0;
    GLuint empty_vao_ = 0;
    std::unique_ptr<GpuMesh> shadow_quad_;
    std::vector<Instance> instances_;
    FlushPacer pacer_;
    std::uint64_t frame_ = 0;
    View view_;
    int next_prepared_ = 0;
    // The camera of the last frame drawn, for frames in which the scene has
    // none live (a pause or an end panel takes the chase camera away): the
    // view stays where it was instead of going black.
    struct LastCamera {
        const Scene* scene = nullptr;
        float fov = 60, near_plane = 0.3f, far_plane = 1000;
        Mat4 world{1};
    };
    std::optional<LastCamera> last_camera_;
};

}  // namespace vm::gl
