#pragma once
// The game in a window: the SDL window and its GL context, the renderer,
// the window's events fed to the game, screenshots and the developer
// overlay (F3). One frame, as the window runner and the scenario runner
// in window mode drive it:
//
//     poll_events()   the window's events, queued for the next frame
//     app.frame(dt)   the world's frame
//     draw()          the 3D view, then the UI layer, then the overlay
//     present()       swaps
//
// The view keeps a landscape layout: a window narrower than 3:2 gets black
// bars above and below, and the game (UI included) uses the band between.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"

union SDL_Event;

namespace vm {
class PngWriter;
namespace gl {
class Overlay;
}
}  // namespace vm

namespace vm::app {

class GameApp;

class GameWindow {
public:
    // Throws std::runtime_error when there is no window or context.
    GameWindow(GameApp& app, const WindowConfig& config);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Takes the window's events; false once the player closed the window
    // (the platform's quit is then asked too, as the game's own quit does).
    bool poll_events();
    void draw();
    void present();
    // Waits for the GPU to finish what was sent (for honest frame times).
    void finish_gpu();
    // Queues the frame just drawn (call before present) to be written as a
    // PNG file; the writing happens on another thread.
    void capture(const std::string& path);
    // Waits for the queued screenshots; the files that could not be written.
    std::vector<std::string> finish_captures();

    // The frame time the overlay shows, milliseconds.
    void note_frame_time(double ms);
    bool overlay_shown() const { return overlay_shown_; }
    void set_overlay_shown(bool on) { overlay_shown_ = on; }

    gl::Renderer& renderer() { return *renderer_; }
    const gl::FrameStats& last_stats() const { return stats_; }
    SdlWindow& window() { return *window_; }
    const gl::Viewport& viewport() const { return viewport_; }

private:
    void handle(const SDL_Event& e);
    void layout();
    void draw_ui_layer();
    void draw_overlay();

    GameApp& app_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::unique_ptr<gl::Overlay> overlay_;
    std::unique_ptr<PngWriter> png_;
    gl::Viewport viewport_;
    gl::FrameStats stats_;
    bool overlay_shown_ = false;
    double frame_ms_ = 0, frame_ms_smooth_ = 0;
};

}  // namespace vm::app
