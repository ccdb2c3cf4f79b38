/*
 * Draws a view into an off-screen colour texture with its own depth buffer, then samples that
 * texture over a rectangle of the window. begin sizes the target and binds its framebuffer, the
 * caller draws into the viewport it returns, and end goes back to framebuffer 0 and stretches the
 * colour. The two must be called in that order each frame. The storage stays between frames and is
 * made again when the rounded size changes.
 */
#include "engine/render/gl/gl_scaled_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vm::gl {

namespace {

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the whole clip square; v_uv
// runs from 0 to 1 over the visible part.
const char* const kVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 o_color;
void main() {
    o_color = texture(u_view, v_uv);
}
)";

}  // namespace

ScaledView::ScaledView(bool gles)
    : program_(std::make_unique<Program>("scaled view", gles, "", kVertex, kFragment)) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glGenVertexArrays(1, &vao_);
}

ScaledView::~ScaledView() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteVertexArrays(1, &vao_);
}

void ScaledView::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the scaled 3D view's framebuffer is not complete");
}

Viewport ScaledView::begin(const Viewport& view, float scale) {
    scale = std::clamp(scale, 0.25f, 1.0f);
    // 1281 at scale 0.5 gives 640.5, rounded to 641. A width of 1 at 0.25 rounds to 0 and is
    // raised to 1, as attachments of no size would leave the framebuffer incomplete.
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(view.width) * scale)));
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(view.height) * scale)));
    resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return {0, 0, w, h};
}

void ScaledView::end(const Viewport& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(view.x, view.y, view.width, view.height);
    // Whatever depth the window holds must not reject the triangle. Depth test and writes come
    // back below; blending and culling stay off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(program_->id());
    glUniform1i(program_->uniform("u_view"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // A core profile needs a vertex array bound to draw, even with no attributes to read.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace vm::gl
