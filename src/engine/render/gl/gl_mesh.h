#pragma once
// Meshes on the GPU. The vertex layout is the surface shader's (see
// gl_shaders.h): position, normal, uv, colour in one buffer, baked lamp
// light in a second (so that a re-bake uploads only that), the instance
// attributes from the frame's instance buffer.

#include <epoxy/gl.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

namespace vm::gl {

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // The vertices (and indices, unless `indices` is given later), with a
    // lamp buffer of unlit vertices that `upload_lamps` may fill.
    void upload(const Mesh& mesh);
    void upload_indices(std::span<const std::uint32_t> indices);
    void upload_lamps(std::span<const Vec3> light);

    void bind() const { glBindVertexArray(vao_); }
    // With the vertex array bound: draw from `buffer`'s indices, or from the
    // mesh's own for 0.
    void bind_elements(GLuint buffer) const {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer ? buffer : ibo_);
    }
    GLsizei index_count() const { return index_count_; }
    // Points the instance attributes at `offset` bytes into `buffer`.
    void set_instances(GLuint buffer, std::size_t offset) const;

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, lamp_vbo_ = 0;
    GLsizei index_count_ = 0;
};

// One instance's data: its model matrix and tint.
struct Instance {
    float model[16];
    float tint[4];
};
inline constexpr std::size_t kInstanceStride = sizeof(Instance);

}  // namespace vm::gl
