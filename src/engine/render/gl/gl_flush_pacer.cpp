#include "engine/render/gl/gl_flush_pacer.h"

#include "engine/render/gl/gl_driver.h"

namespace vm::gl {

namespace {

// Long enough for any piece a frame holds; a driver that never signals
// does not hang the game, it only loses the bound.
constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;

}  // namespace

FlushPacer::FlushPacer(std::size_t triangles_per_piece)
    : paced_(software_rasteriser()), per_piece_(triangles_per_piece) {}

FlushPacer::~FlushPacer() {
    if (drawing_) glDeleteSync(drawing_);
}

void FlushPacer::sent(std::size_t triangles) {
    unflushed_ += triangles;
    if (!paced_ || unflushed_ < per_piece_) return;
    unflushed_ = 0;
    GLsync piece = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (drawing_) {
        glClientWaitSync(drawing_, 0, kWaitNanoseconds);
        glDeleteSync(drawing_);
    }
    drawing_ = piece;
}

}  // namespace vm::gl
