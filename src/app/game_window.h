#pragma once
// The game in a window: the SDL window and its GL context, the renderer,
// the window's input, the UI layer and the ads drawn over the game,
// screenshots and the developer overlay (F3). One frame, as the window
// runner and the scenario runner in window mode drive it:
//
//     poll_events()   the window's events to the input layer
//     app.frame(dt)   the world's frame
//     draw(dt)        the 3D view, then the UI, the ads, the overlay
//     present()       swaps
//
// The view keeps a landscape layout: a window narrower than 3:2 gets black
// bars above and below, and the game (UI included) uses the band between.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"

namespace vm {
class PngWriter;
class SdlInput;
class UiGl;
class UiRenderer;
namespace gl {
class ScaledView;
}
}  // namespace vm

namespace vm::app {

class AdOverlay;
class GameApp;

class GameWindow {
public:
    // Throws std::runtime_error when there is no window or context.
    GameWindow(GameApp& app, const WindowConfig& config);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands the window's events to the input layer; false once the player
    // closed the window (the platform's quit is then asked too, as the
    // game's own quit does).
    bool poll_events();
    // Draws the frame; `seconds` of real time since the last (the UI's
    // animations run on it).
    void draw(double seconds);
    void present();
    // Waits for the GPU to finish what was sent (for honest frame times).
    void finish_gpu();
    // Queues the frame just drawn (call before present) to be written as a
    // PNG file; the writing happens on another thread.
    void capture(const std::string& path);
    // Waits for the queued screenshots; the files that could not be written.
    std::vector<std::string> finish_captures();

    // For the benchmark: the GPU is finished after the 3D view and after the
    // UI, and the time of each is kept (milliseconds), so that a frame's
    // cost can be told apart.
    struct Breakdown {
        double view_ms = 0, ui_ms = 0;
    };
    void measure_parts(bool on) { measure_parts_ = on; }
    const Breakdown& last_breakdown() const { return breakdown_; }

    // The frame time the overlay shows, milliseconds.
    void note_frame_time(double ms);
    bool overlay_shown() const { return overlay_shown_; }
    // The 3D view's resolution as a share of the window's, 0.25 to 1.
    void set_render_scale(float scale) { render_scale_ = scale; }
    float render_scale() const { return render_scale_; }
    // 0.75 where pixels are dear: Mesa's software renderer with four
    // threads or fewer (LP_NUM_THREADS, else the cores) shades them on the
    // CPU; 1 elsewhere.
    float automatic_render_scale() const;
    void set_overlay_shown(bool on) { overlay_shown_ = on; }

    gl::Renderer& renderer() { return *renderer_; }
    const gl::FrameStats& last_stats() const { return stats_; }
    SdlWindow& window() { return *window_; }
    const gl::Viewport& viewport() const { return viewport_; }

private:
    void layout();
    void draw_ui_layer(double seconds);
    void draw_overlay();

    GameApp& app_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<UiGl> ui_gl_;
    std::unique_ptr<AdOverlay> ads_;
    std::unique_ptr<PngWriter> png_;
    gl::Viewport viewport_;
    gl::FrameStats stats_;
    bool overlay_shown_ = false;
    float render_scale_ = 1;
    std::unique_ptr<gl::ScaledView> scaled_;
    bool measure_parts_ = false;
    Breakdown breakdown_;
    double frame_ms_ = 0, frame_ms_smooth_ = 0;
};

}  // namespace vm::app
