/*
 * Packs a mesh into interleaved 32-byte vertices and records their layout in a vertex array, so
 * that a draw needs only to bind it. upload comes first, since it creates the buffers;
 * upload_indices and upload_lamps then replace one buffer each and leave the vertices alone.
 * set_instances points the per-instance attributes into a buffer the caller owns. All of it, the
 * destructor included, needs the GL context current.
 */
#include "engine/render/gl/gl_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/gl_shaders.h"

namespace vm::gl {

namespace {

// 32 bytes a vertex.
struct Vertex {
    float position[3];
    std::int8_t normal[4];
    float uv[2];
    std::uint8_t color[4];
    std::uint8_t pad[4];
};
// 12 + 4 + 8 + 4 + 4 bytes. The attribute pointers use this size as their stride.
static_assert(sizeof(Vertex) == 32);

// Maps -1..1 to -127..127, clamping first so that the cast cannot overflow: 0.5 gives 63.5,
// rounded to 64. GL_TRUE in the attribute pointer undoes the scale.
std::int8_t snorm(float v) {
    return static_cast<std::int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f));
}

std::uint8_t unorm(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GpuMesh::~GpuMesh() {
    // GL ignores the name 0, so a mesh that was never uploaded is destroyed without a check.
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &lamp_vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const Mesh& mesh) {
    // A second upload keeps the same names and only replaces the buffers' contents.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        const Vec3& p = mesh.positions[i];
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        // Positions set the vertex count; shorter arrays are filled up with an upward normal, a
        // zero uv and white.
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
        v.normal[0] = snorm(n.x), v.normal[1] = snorm(n.y), v.normal[2] = snorm(n.z);
        v.normal[3] = 0;
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{0, 0};
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{1, 1, 1, 1};
        v.color[0] = unorm(c.r), v.color[1] = unorm(c.g), v.color[2] = unorm(c.b);
        v.color[3] = unorm(c.a);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    using namespace shaders;
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Every mesh has the same arrays, white colours and unlit lamps where it
    // has none: the software driver compiles its vertex code once for each
    // arrangement of arrays a program meets, tens of milliseconds each, and
    // one arrangement makes the first frames come sooner.
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    if (!lamp_vbo_) glGenBuffers(1, &lamp_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, lamp_vbo_);
    // Four zero bytes a vertex. A repeated upload therefore also wipes the baked light, and
    // upload_lamps has to follow it.
    std::vector<std::uint8_t> zero(mesh.positions.size() * 4, 0);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zero.size()), zero.data(),
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(kLamp);
    // Three of the four bytes are read; the fourth keeps each vertex on a four-byte boundary.
    glVertexAttribPointer(kLamp, 3, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    upload_indices(mesh.indices);
    glBindVertexArray(0);
}

void GpuMesh::upload_indices(std::span<const std::uint32_t> indices) {
    // The element buffer binding is part of the vertex array's state. Binding this mesh's own
    // array first keeps another mesh's from being changed; it stays bound on return.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // An empty list still gets four bytes of storage, with nothing copied into them, while the
    // index count below stays 0.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(std::max<std::size_t>(indices.size(), 1) * 4),
                 indices.empty() ? nullptr : indices.data(), GL_STATIC_DRAW);
    index_count_ = static_cast<GLsizei>(indices.size());
}

void GpuMesh::upload_lamps(std::span<const Vec3> light) {
    // Without a lamp buffer there has been no upload, and so no vertices to light.
    if (!lamp_vbo_) return;
    // Stored at a quarter, so that up to four times full light fits a byte.
    std::vector<std::uint8_t> bytes(light.size() * 4);
    for (std::size_t i = 0; i < light.size(); ++i) {
        // Full light, 1, is stored as 64 (0.25 x 255, rounded) and 4 as 255; anything brighter is
        // clamped. The fourth byte of each vertex stays 0.
        bytes[i * 4 + 0] = unorm(light[i].x / 4);
        bytes[i * 4 + 1] = unorm(light[i].y / 4);
        bytes[i * 4 + 2] = unorm(light[i].z / 4);
    }
    // No vertex array is needed: the lamp attribute refers to this buffer by name, so new contents
    // reach it as they are. The buffer takes the size of `light`, which therefore needs an entry
    // for each vertex drawn.
    glBindBuffer(GL_ARRAY_BUFFER, lamp_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                 GL_DYNAMIC_DRAW);
}

// Changes the vertex array that is bound, so bind() has to come first.
void GpuMesh::set_instances(GLuint buffer, std::size_t offset) const {
    using namespace shaders;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(kInstanceStride);
    // A matrix attribute takes four consecutive locations, one a column: column 2 starts 32 bytes
    // into the instance, and the tint follows the last at 64.
    for (int c = 0; c < 4; ++c) {
        GLuint at = kModel0 + static_cast<GLuint>(c);
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + sizeof(float) * 4 * c));
        // A divisor of 1 moves on once an instance instead of once a vertex.
        glVertexAttribDivisor(at, 1);
    }
    glEnableVertexAttribArray(kTint);
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(Instance, tint)));
    glVertexAttribDivisor(kTint, 1);
}

}  // namespace vm::gl
