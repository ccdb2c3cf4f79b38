#pragma once
// FlushPacer: sends a frame's draws on to the driver in pieces, and keeps
// the driver at most one piece behind.
//
// A software rasteriser bins every triangle it is sent into the screen's
// tiles and only then draws them, on threads of its own. A flush hands the
// binned piece to those threads so that they draw it while the next piece
// is binned. Without a bound, the binning runs ahead of the drawing and the
// driver holds several binned pieces at once (each triangle's binned data
// is a few hundred bytes, so a frame of the busiest level holds megabytes,
// more or less by how the threads happen to run). So once a piece is
// handed on, the next is binned only when the one before it is drawn: the
// threads draw one piece while the next is binned, which keeps the overlap,
// and the driver holds at most two pieces.
//
// Only a software rasteriser is paced so: a GPU draws as fast as it is
// sent, and a tiling one (a phone's) would pay for every flush in the middle
// of a frame with a pass over its tiles.

#include <epoxy/gl.h>

#include <cstddef>

namespace vm::gl {

class FlushPacer {
public:
    // Pieces of `triangles_per_piece`, when the current context is a
    // software rasteriser; else it never flushes.
    explicit FlushPacer(std::size_t triangles_per_piece);
    ~FlushPacer();
    FlushPacer(const FlushPacer&) = delete;
    FlushPacer& operator=(const FlushPacer&) = delete;

    // Counts `triangles` sent; a full piece is handed on.
    void sent(std::size_t triangles);

private:
    bool paced_;
    std::size_t per_piece_;
    std::size_t unflushed_ = 0;
    GLsync drawing_ = nullptr;  // the piece handed on last
};

}  // namespace vm::gl
