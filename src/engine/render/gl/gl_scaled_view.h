#pragma once
// The 3D view drawn below the window's resolution, then stretched over it
// with one full-screen triangle (a blit would cost more on the software
// renderer): a 0.75 scale shades 56% of the pixels. The UI stays at full
// resolution, drawn after.

#include <epoxy/gl.h>

#include <memory>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_renderer.h"

namespace vm::gl {

class ScaledView {
public:
    explicit ScaledView(bool gles);
    ~ScaledView();
    ScaledView(const ScaledView&) = delete;
    ScaledView& operator=(const ScaledView&) = delete;

    // Binds a target `scale` times the size of `view` (at least a pixel)
    // and returns its viewport, for the renderer to draw into.
    Viewport begin(const Viewport& view, float scale);
    // Stretches what was drawn over `view` of the window's framebuffer.
    void end(const Viewport& view);

private:
    void resize(int width, int height);

    std::unique_ptr<Program> program_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace vm::gl
