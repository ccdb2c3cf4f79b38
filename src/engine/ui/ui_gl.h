#pragma once
// Puts the UI's draw data on screen with OpenGL 3.3 core or OpenGL ES 3.0
// (one shader, through the renderer's gl::Program: a shader that does not
// build throws with the compiler's log): the font atlas as a texture, every draw
// command with its clip rectangle. Needs the window's context to be current
// when made, used and destroyed.
//
// Memory: the atlas goes up at one byte a texel (coverage only; the UI's
// colours come from the vertices), and once it is on the GPU the atlas's
// CPU pixels and its copies of the font files are freed (a rebake reads the
// files again). A frame's draw lists go up in one upload, into one of a few
// buffers used in turn, so that the driver never has to keep or copy a
// buffer that an earlier frame still draws from.
//
// After draw() the GL state is: blending on (straight alpha), depth test,
// face culling and scissor off, no program, vertex array or texture bound.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct ImDrawData;

namespace vm {

namespace gl {
class Program;
}
class UiRenderer;

class UiGl {
public:
    // Throws std::runtime_error with the compiler's log when the shader does
    // not build.
    explicit UiGl(bool gles);
    ~UiGl();
    UiGl(const UiGl&) = delete;
    UiGl& operator=(const UiGl&) = delete;

    // Draws `data` over what the framebuffer holds, in the current viewport
    // of `width` x `height` pixels; uploads the fonts first when `ui` baked
    // them again.
    void draw(UiRenderer& ui, ImDrawData* data, int width, int height);

private:
    void upload_fonts(UiRenderer& ui);

    static constexpr int kBufferSets = 3;
    struct Buffers {
        std::uint32_t vbo = 0, ebo = 0;
    };

    std::unique_ptr<gl::Program> program_;
    std::uint32_t vao_ = 0;
    std::array<Buffers, kBufferSets> buffers_{};
    int next_buffers_ = 0;
    // The frame's vertices and indices gathered from every draw list; kept
    // between frames so that a frame allocates nothing.
    std::vector<unsigned char> vertices_, indices_;
    std::uint32_t font_texture_ = 0;
    int projection_location_ = -1;
    int texture_location_ = -1;
};

}  // namespace vm
