#pragma once
// What the current GL context runs on, where the renderer's choices differ.

namespace vm::gl {

// Whether the current context draws on the CPU (Mesa's llvmpipe or
// softpipe): its pixels cost far more than a GPU's, and it bins a frame's
// triangles in memory before it draws them.
bool software_rasteriser();

}  // namespace vm::gl
