#pragma once
// Flat boxes and plain text in screen pixels (y down), drawn over the
// frame in one call: the developer overlay and the stand-in UI painter.
// Text is stb's easy font: a small segment font, legible, without glyphs
// past ASCII.

#include <epoxy/gl.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl/gl_program.h"

namespace vm::gl {

class Overlay {
public:
    explicit Overlay(bool gles);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    void box(float x, float y, float w, float h, const Color& color);
    // `scale` x 1 is about 12 pixels a line; returns the text's width.
    float text(float x, float y, std::string_view text, const Color& color, float scale = 1);
    static float text_width(std::string_view text, float scale = 1);
    // Draws what was added over the viewport of width x height pixels, and
    // forgets it.
    void flush(int width, int height);

private:
    struct Vertex {
        float x, y;
        std::uint8_t rgba[4];
    };
    void quad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color& color);

    std::unique_ptr<Program> program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace vm::gl
