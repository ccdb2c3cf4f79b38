/*
 * Replays Dear ImGui draw lists through OpenGL. The constructor makes the program, one vertex
 * array and the buffer sets; draw() uploads the font atlas if need be, sets state and projection,
 * gathers the lists into one vertex and one index upload, then draws their commands one by one
 * inside their scissor rectangles. Gathering and drawing must walk the lists in the same order,
 * because the second loop finds a list by the summed sizes of those before it.
 */
#include "engine/ui/ui_gl.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <memory>

#include "engine/render/gl/gl_program.h"
#include "engine/ui/ui_renderer.h"

namespace vm {

namespace {

// The vertex layout of ImDrawVert: position, uv, colour.
const char* const kVertexBody = R"(
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
out vec2 frag_uv;
out vec4 frag_colour;
void main() {
    frag_uv = uv;
    frag_colour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// Shapes without a glyph use the same shader: the pen gives their vertices the atlas's white
// texel, where coverage is 1, so the vertex colour passes through unchanged.
const char* const kFragmentBody = R"(
uniform sampler2D atlas;
in vec2 frag_uv;
in vec4 frag_colour;
out vec4 out_colour;
void main() {
    // The atlas holds coverage alone, in its red channel.
    out_colour = vec4(frag_colour.rgb, frag_colour.a * texture(atlas, frag_uv).r);
}
)";

}  // namespace

// The program is built before any GL name is generated here, so when a shader makes it throw, no
// name is left undeleted, although the destructor does not run.
UiGl::UiGl(bool gles)
    : program_(std::make_unique<gl::Program>("ui", gles, "", kVertexBody, kFragmentBody)) {
    projection_location_ = program_->uniform("projection");
    texture_location_ = program_->uniform("atlas");
    glGenVertexArrays(1, &vao_);
    for (Buffers& b : buffers_) {
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ebo);
    }
}

UiGl::~UiGl() {
    if (font_texture_) glDeleteTextures(1, &font_texture_);
    for (Buffers& b : buffers_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ebo);
    }
    glDeleteVertexArrays(1, &vao_);
}

void UiGl::upload_fonts(UiRenderer& ui) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImFontAtlas& atlas = ui.font_atlas();
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    // The name is made once and kept over rebakes; glTexImage2D below replaces the image behind
    // it, whatever the new size.
    if (!font_texture_) glGenTextures(1, &font_texture_);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed at one byte a texel. With GL's default alignment of 4, an atlas 510 wide
    // would be read as 512 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_texture_)));
    // The GPU holds the glyphs now; the fonts keep their metrics.
    atlas.ClearTexData();
    atlas.ClearInputData();
    ui.font_atlas_uploaded();
}

void UiGl::draw(UiRenderer& ui, ImDrawData* data, int width, int height) {
    if (!data || width <= 0 || height <= 0) return;
    // Ahead of the empty-list test, so that a rebaked atlas goes up even in a frame with nothing
    // to draw.
    if (ui.font_atlas_changed() || !font_texture_) upload_fonts(ui);
    if (data->CmdListsCount == 0) return;

    // Into the caller's viewport (the game's band between any bars): clip
    // rectangles are in window pixels, so they move with its corner.
    GLint viewport[4] = {0, 0, width, height};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha gets factors of its own so that coverage adds up in the framebuffer: 0.5 over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);

    // Draw-list pixels to clip space, y down; the framebuffer may be denser
    // than the UI's pixels.
    const float sx = static_cast<float>(width) / data->DisplaySize.x;
    const float sy = static_cast<float>(height) / data->DisplaySize.y;
    const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
    // Column by column, translation last. x = l gives (2l - r - l) / (r - l) = -1 and y = t gives
    // (2t - t - b) / (t - b) = 1, the top edge.
    const float projection[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                                  0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                                  0,           1};
    glUseProgram(program_->id());
    glUniformMatrix4fv(projection_location_, 1, GL_FALSE, projection);
    glUniform1i(texture_location_, 0);
    // The font atlas is the UI's only texture (sprites are drawn as shapes).
    // Draw lists built before this frame's upload carry no texture name.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    // Every list's vertices and indices, one after the other, in one upload.
    vertices_.clear();
    indices_.clear();
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const auto* v = reinterpret_cast<const unsigned char*>(list->VtxBuffer.Data);
        const auto* i = reinterpret_cast<const unsigned char*>(list->IdxBuffer.Data);
        vertices_.insert(vertices_.end(), v,
                         v + static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        indices_.insert(indices_.end(), i,
                        i + static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    }
    const Buffers& buffers = buffers_[static_cast<std::size_t>(next_buffers_)];
    next_buffers_ = (next_buffers_ + 1) % kBufferSets;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size()), vertices_.data(),
                 GL_STREAM_DRAW);
    // The vertex array records this binding, so it has to be bound already; the vertex buffer is
    // picked up by glVertexAttribPointer instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size()), indices_.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    const GLenum index_type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    std::size_t list_vertices = 0, list_indices = 0;  // where the list starts in the upload
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // the game's UI adds none
            const float x0 = (cmd.ClipRect.x - l) * sx, y0 = (cmd.ClipRect.y - t) * sy;
            const float x1 = (cmd.ClipRect.z - l) * sx, y1 = (cmd.ClipRect.w - t) * sy;
            // An inverted rectangle would hand glScissor a negative size, a GL error that leaves
            // the previous command's clip in force.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: with height 600, a clip from y 100 to 250
            // starts at 600 - 250 = 350 and is 150 high.
            glScissor(viewport[0] + static_cast<GLint>(x0),
                      viewport[1] + static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            // GLES 3.0 has no base-vertex draws: point the attributes at the
            // command's first vertex instead.
            const std::size_t base = (list_vertices + cmd.VtxOffset) * sizeof(ImDrawVert);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                                  reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                                  reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                                  reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
            // Indices count from the command's first vertex, which the attribute pointers already
            // include; only the start within the index buffer is given, in bytes.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), index_type,
                reinterpret_cast<void*>((list_indices + cmd.IdxOffset) * sizeof(ImDrawIdx)));
        }
        // Advanced even if commands were skipped, as the list's data is in the upload either way.
        list_vertices += static_cast<std::size_t>(list->VtxBuffer.Size);
        list_indices += static_cast<std::size_t>(list->IdxBuffer.Size);
    }
    // Left on, the scissor would also cut the caller's next clear to the last clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace vm
