#pragma once
// A GL context for render tests, without a display: SDL's offscreen video
// driver (EGL on Mesa), which draws exactly as a window under Xvfb does.
// Frames are read back as images to check pixels.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/platform/sdl_window.h"

namespace vm::test {

// Chooses the offscreen driver unless the environment already names one.
void use_offscreen_video();

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top down

    // The colour at (x, y) pixels from the top-left, channels 0 to 1.
    Color at(int x, int y) const;
    Color at(Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Mean luminance over the frame, 0 to 1.
    float mean_luminance() const;
    // Standard deviation of the luminance: near 0 for a flat picture.
    float luminance_spread() const;
    // The mean of |a - b| over every channel of every pixel, 0 to 1.
    float difference(const Frame& other) const;
};

// Reads the bound framebuffer's width x height pixels.
Frame read_frame(int width, int height);

std::unique_ptr<SdlWindow> open_test_window(int width, int height, bool gles = false);

}  // namespace vm::test
