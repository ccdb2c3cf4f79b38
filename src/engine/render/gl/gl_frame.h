#pragma once
// What one frame of the renderer works with: its view, its lights and the
// draws it has gathered. Shared by the renderer's source files only.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/gl/gl_renderer.h"

namespace vm::gl {

// Triangles in each piece the flush pacer hands on (gl_flush_pacer.h):
// the smaller the pieces, the less the driver holds binned, but each piece
// is a binned scene of its own to set up and to wait for.
inline constexpr std::size_t kFlushTriangles = 4000;
inline constexpr int kMaxPointLights = 4;
inline constexpr int kMaxSpotLights = 2;
// How much of the scene's ambient colour reaches a surface, before the
// sky's own brightness scales it: a night sky leaves little ambient light.
inline constexpr float kAmbientStrength = 0.65f;
inline constexpr float kShadowDistance = 90;
inline constexpr float kLampPairMetres = 3;  // spot lights closer than this are drawn as one  //
                                             // metres: blob shadows further away are left out

struct SpotLight {
    Vec3 position{0, 0, 0};
    float range = 1;
    Vec3 direction{0, 0, 1};
    float cos_outer = -2;  // -2: a point light drawn per pixel
    Vec3 color{0, 0, 0};
    float cos_inner = -1.9f;
};

struct PointLight {
    Vec3 position{0, 0, 0};
    float range = 1;
    Vec3 color{0, 0, 0};
};

// Surface shader variants, as bits. A matte surface draws with the
// highlight's code too, its gloss 0: each program and each arrangement of
// state it meets costs the software driver a compiled variant (about a
// megabyte each), and a split by gloss doubled them for no pixel of
// difference.
inline constexpr int kTextured = 1, kSpots = 2, kCutout = 4;
inline constexpr int kVariantCount = 8;

struct Renderer::Surface {
    std::unique_ptr<Program> program;
    GLint view_projection, eye, uv_scale, color, sun_direction, sun_color, ambient, unlit, fog,
        point_count, point_position, point_color, texture, fog_color, emissive, emission_from_alpha,
        gloss, shade, sheen, spot_position, spot_direction, spot_color, spot_count;
    std::uint64_t frame = 0;  // the frame whose uniforms it holds

    Surface(bool gles, int variant);
};

struct Renderer::Draw {
    const GpuMesh* mesh = nullptr;
    MaterialRef material;
    GLsizei count = 0;                // indices
    std::size_t first = 0;            // first index
    GLuint element_buffer = 0;        // the indices to draw from; 0: the mesh's own
    int instances = 0;                // a static batch's draw is one, its group's matrix
    std::size_t instance_offset = 0;  // bytes into the instance buffer
    int spot_mask = 0;
    std::array<int, kMaxPointLights> points{};
    int point_count = 0;
    float distance = 0;  // metres from the eye to its bounds
    float extent = 0;    // metres across its bounds
};

struct Renderer::Frame {
    Viewport viewport;
    View view;
    Frustum frustum{Mat4(1)};
    FrameStats stats;
    Vec3 sun_direction{0, 1, 0};  // towards the sun
    Vec3 sun_color{0, 0, 0};
    Vec3 ambient{0, 0, 0};
    Vec3 fog_color{0.5f, 0.5f, 0.5f};
    Vec2 fog{1e6f, 0};   // start, 1 / (end - start)
    float cull = 1000;   // metres: nothing further is drawn
    float darkness = 0;  // 0 in full daylight, 1 at night
    float wetness = 0;
    double time = 0;
    const Material* sky = nullptr;
    std::array<SpotLight, kMaxSpotLights> spots{};
    int spot_count = 0;
    // Where on screen the spot lights can reach (framebuffer pixels), or
    // the whole view when they reach most of it or the camera is in them.
    Viewport spot_rect;
    bool spot_rect_whole = true;
    std::vector<PointLight> points;
    std::vector<Draw> opaque, blended;
    std::size_t shadow_offset = 0;  // bytes into the instance buffer
    int shadow_count = 0;
};

}  // namespace vm::gl
