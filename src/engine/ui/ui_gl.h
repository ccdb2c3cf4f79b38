#pragma once
// Puts the UI's draw data on screen with OpenGL 3.3 core or OpenGL ES 3.0
// (one shader in each dialect): the font atlas as a texture, every draw
// command with its clip rectangle. Needs the window's context to be current
// when made, used and destroyed.
//
// After draw() the GL state is: blending on (straight alpha), depth test,
// face culling and scissor off, no program, vertex array or texture bound.

#include <cstdint>

struct ImDrawData;

namespace vm {

class UiRenderer;

class UiGl {
public:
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

    std::uint32_t program_ = 0;
    std::uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::uint32_t font_texture_ = 0;
    int projection_location_ = -1;
    int texture_location_ = -1;
};

}  // namespace vm
