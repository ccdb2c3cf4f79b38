/*
 * Opens windows on SDL's offscreen driver and turns what they draw into images that tests can
 * measure. A test opens a window, draws, calls read_frame while that context is current, and then
 * asks the Frame for colours, brightness or its difference from another. It also gives the leak
 * checker its list of libraries to ignore.
 */
#include "support/offscreen_gl.h"

#include <dlfcn.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The GL driver and SDL keep a few allocations for the life of the process;
// they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\n"
           "leak:libdbus\nleak:libX11\nleak:libepoxy\nleak:libglapi\nleak:libdrm\n"
           "leak:swrast_dri\nleak:libxcb\n";
}

namespace vm::test {

namespace {

float luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

void use_offscreen_video() {
    // Keep Mesa's driver loaded for the whole run, so that the leak checker
    // can still name it (and the suppressions above match) at exit.
    static void* driver =
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)driver;
    // The last argument, 0, keeps a value that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

Color Frame::at(int x, int y) const {
    // A point outside the picture takes the nearest edge pixel: x = -3 reads column 0.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float Frame::mean_luminance() const {
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sum += luminance(at(x, y));
    return static_cast<float>(sum / (width * height));
}

float Frame::luminance_spread() const {
    // Needs a second pass over the pixels, once the mean is known. Half black and half white gives
    // a mean of 0.5 and a spread of 0.5.
    const double mean = mean_luminance();
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double d = luminance(at(x, y)) - mean;
            sum += d * d;
        }
    return static_cast<float>(std::sqrt(sum / (width * height)));
}

float Frame::difference(const Frame& other) const {
    // Frames of different sizes count as wholly different.
    if (other.width != width || other.height != height) return 1;
    double sum = 0;
    for (std::size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(rgba[i]) - int(other.rgba[i]));
    // Alpha is skipped above, so three quarters of the bytes count: two black pixels against two
    // white ones give 6 * 255 / (255 * 8 * 0.75) = 1.
    return static_cast<float>(sum / (255.0 * static_cast<double>(rgba.size()) * 0.75));
}

Frame read_frame(int width, int height) {
    Frame f;
    f.width = width;
    f.height = height;
    std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(width * height * 4));
    glFinish();
    // Without row padding, each row is exactly width * 4 bytes, as the copy below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    f.rgba.resize(bottom_up.size());
    const std::size_t row = static_cast<std::size_t>(width * 4);
    // GL returns the bottom row first. With a height of 3, row 0 of the frame comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottom_up[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &f.rgba[static_cast<std::size_t>(y) * row]);
    return f;
}

std::unique_ptr<SdlWindow> open_test_window(int width, int height, bool gles) {
    // Has to run before the window is made, since SDL picks its driver when video starts.
    use_offscreen_video();
    WindowConfig c;
    c.width = width;
    c.height = height;
    c.gles = gles;
    c.vsync = false;
    return std::make_unique<SdlWindow>(c);
}

}  // namespace vm::test
