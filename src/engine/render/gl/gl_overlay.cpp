/*
 * Collects coloured triangles on the CPU and draws them all in flush. box and text both end in
 * quad, which appends six vertices to the shared list; flush uploads that list, draws it and
 * empties it. With the depth test off, what was added later covers what was added earlier. The
 * constructor, destructor and flush need a current GL context, while box and text only touch
 * memory.
 */
#include "engine/render/gl/gl_overlay.h"

#include <algorithm>
#include <string>

#include "engine/render/gl/gl_shaders.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace vm::gl {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1 becomes 255.5, cut to 255.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Overlay::Overlay(bool gles)
    : program_(std::make_unique<Program>("overlay", gles, "", shaders::kTextVertex,
                                         shaders::kTextFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
}

Overlay::~Overlay() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The corners must follow the outline in order, since the two triangles share the diagonal from a
// to c; a crossed order would fold the shape.
void Overlay::quad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d,
                   const Color& color) {
    Vertex v[4];
    const Vec2* p[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i)
        v[i] = {p[i]->x, p[i]->y, {byte(color.r), byte(color.g), byte(color.b), byte(color.a)}};
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(v[i]);
}

void Overlay::box(float x, float y, float w, float h, const Color& color) {
    quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, color);
}

float Overlay::text(float x, float y, std::string_view text, const Color& color, float scale) {
    // stb reads up to a terminating zero, which a string_view need not have, so the text is
    // copied.
    std::string s(text);
    // stb's quads: four vertices of x, y, z and a colour, 16 bytes each.
    std::vector<float> buffer(s.size() * 270 + 64);
    // Laid out from 0, 0 so that `scale` works about the text's own origin: with x = 10 and scale
    // 2, a vertex at 5 lands at 20.
    int quads = stb_easy_font_print(0, 0, s.data(), nullptr, buffer.data(),
                                    static_cast<int>(buffer.size() * sizeof(float)));
    for (int q = 0; q < quads; ++q) {
        Vec2 corner[4];
        for (int k = 0; k < 4; ++k) {
            // Four floats a vertex, so vertex 1 of quad 2 starts at float (2 * 4 + 1) * 4 = 36.
            // Only x and y are used; quad supplies the colour.
            const float* v = &buffer[static_cast<std::size_t>((q * 4 + k) * 4)];
            corner[k] = {x + v[0] * scale, y + v[1] * scale};
        }
        quad(corner[0], corner[1], corner[2], corner[3], color);
    }
    return text_width(text, scale);
}

float Overlay::text_width(std::string_view text, float scale) {
    std::string s(text);
    return static_cast<float>(stb_easy_font_width(s.data())) * scale;
}

// With nothing added it returns before touching any GL state. Otherwise it ends with blending off
// and the depth test on, whatever they were before, and leaves culling off and its own program in
// use, so later drawing must set what it needs.
void Overlay::flush(int width, int height) {
    if (vertices_.empty()) return;
    glUseProgram(program_->id());
    glUniform2f(program_->uniform("u_screen"), static_cast<float>(width),
                static_cast<float>(height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Keeps the vector's capacity, so the next frame can reuse the memory.
    vertices_.clear();
}

}  // namespace vm::gl
