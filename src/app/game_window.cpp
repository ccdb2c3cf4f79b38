#include "app/game_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

#include "app/ad_overlay.h"
#include "app/game_app.h"
#include "engine/core/world.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/gl/gl_driver.h"
#include "engine/render/gl/gl_scaled_view.h"
#include "engine/render/png_writer.h"
#include "engine/ui/ui_gl.h"
#include "engine/ui/ui_pen.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/simulated_ad_network.h"

namespace vm::app {

namespace {

// Narrower windows get bars: the game is laid out for landscape screens.
constexpr float kMinAspect = 1.5f;

}  // namespace

GameWindow::GameWindow(GameApp& app, const WindowConfig& config) : app_(app) {
    // The UI's fonts are baked on another thread while the window and its GL
    // context come up (the driver's start is most of a start-up's time);
    // neither touches Dear ImGui, so the two do not meet.
    auto fonts = std::async(std::launch::async, [] { return std::make_unique<UiRenderer>(); });
    window_ = std::make_unique<SdlWindow>(config);
    renderer_ = std::make_unique<gl::Renderer>(config.gles);
    ui_ = fonts.get();
    ui_gl_ = std::make_unique<UiGl>(config.gles);
    ads_ = std::make_unique<AdOverlay>(app_.ad_network());
    input_ = std::make_unique<SdlInput>(app_.world());
    input_->on_toggle_fullscreen = [this] { window_->set_fullscreen(!window_->fullscreen()); };
    input_->intercept_pointer = [this](int id, SdlInput::PointerPhase phase, Vec2 at) {
        return ads_->take_pointer(id, phase, at);
    };
    input_->intercept_key = [this](Key key) { return ads_->take_key(key); };
    png_ = std::make_unique<PngWriter>();
    if (auto* desktop = dynamic_cast<DesktopPlatform*>(&app_.platform())) {
        desktop->set_sleep_hook([](int timeout) {
            if (timeout == Platform::kSleepNever)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        });
        desktop->set_clipboard_hook(
            [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    }
    layout();
}

GameWindow::~GameWindow() {
    // The app is only referenced here and can outlive the window, so its platform must not keep
    // hooks that call SDL on the window's behalf.
    if (auto* desktop = dynamic_cast<DesktopPlatform*>(&app_.platform())) {
        desktop->set_sleep_hook({});
        desktop->set_clipboard_hook({});
    }
    png_.reset();  // writes what is still queued
}

void GameWindow::layout() {
    const int w = window_->width(), h = window_->height();
    // At least 1 pixel each way, so that a window with no area does not produce an empty viewport
    // or a division by zero later.
    viewport_ = {0, 0, std::max(w, 1), std::max(h, 1)};
    // A 1200x1000 window is narrower than 1.5 times its height, so the band becomes 800 high with
    // y = 100. At 1600x900 the whole window is used.
    if (static_cast<float>(w) < kMinAspect * static_cast<float>(h)) {
        viewport_.height = std::max(1, static_cast<int>(static_cast<float>(w) / kMinAspect));
        viewport_.y = (h - viewport_.height) / 2;
    }
    const Vec2 size{static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)};
    // Both receive the size of the band, not of the window, which is why poll_events shifts mouse
    // positions by the upper bar.
    app_.world().ui().set_screen_size(size);
    input_->set_window_size(size);
}

// ---- Where input events go ---------------------------------------------------
// Every event of the window goes to the input layer (SdlInput), which feeds
// the world's input and the UI's pointers; the window keeps only its own:
// closing, resizing, F3.
bool GameWindow::poll_events() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) layout();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->release_all();
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3) {
            overlay_shown_ = !overlay_shown_;
            continue;
        }
        // Mouse positions arrive in window pixels and fingers as fractions
        // of the whole window; the game's view is the band between the bars.
        if (viewport_.y > 0) {
            const int top = window_->height() - viewport_.y - viewport_.height;
            if (e.type == SDL_MOUSEMOTION) e.motion.y -= top;
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) e.button.y -= top;
            if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
                const auto band = static_cast<float>(viewport_.height);
                const auto whole = static_cast<float>(window_->height());
                e.tfinger.y = (e.tfinger.y * whole - static_cast<float>(top)) / band;
            }
        }
        input_->handle(e);
    }
    // What shows of the ads decides who gets the presses of the next frame.
    // One dp per canvas unit: the scenes are laid out round banners of
    // 320x50 and 300x250 units in their corners, at any window size.
    ads_->update({static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)},
                 app_.world().ui().canvas_scale());
    input_->frame();
    if (!open) app_.platform().quit();
    return open;
}

void GameWindow::draw(double seconds) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_->width(), window_->height());
    // glClear ignores the viewport, so this blackens the whole window, and the view is then drawn
    // over the band.
    if (viewport_.y > 0) {
        // The bars.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The scaled target is created on the first frame that needs it. Only the 3D view is scaled;
    // the UI is drawn afterwards at the viewport's full resolution.
    if (render_scale_ < 1) {
        if (!scaled_) scaled_ = std::make_unique<gl::ScaledView>(window_->gles());
        stats_ = renderer_->draw(app_.world(), scaled_->begin(viewport_, render_scale_));
        scaled_->end(viewport_);
    } else {
        stats_ = renderer_->draw(app_.world(), viewport_);
    }
    // GL calls may only queue work, so without waiting here the clock would miss the GPU's share.
    // The wait stalls the pipeline and is therefore done only while measuring.
    if (measure_parts_) glFinish();
    const auto view_done = Clock::now();
    // The 3D pass may leave another viewport set, so the band is selected again for the UI.
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    draw_ui_layer(seconds);
    if (measure_parts_) {
        glFinish();
        breakdown_.view_ms = std::chrono::duration<double, std::milli>(view_done - start).count();
        breakdown_.ui_ms =
            std::chrono::duration<double, std::milli>(Clock::now() - view_done).count();
    }
}

// ---- The UI layer --------------------------------------------------------------
// After the 3D view: the game's widgets, the ads over them, the developer
// overlay on top, in the game's viewport.
void GameWindow::draw_ui_layer(double seconds) {
    const Vec2 size{static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)};
    ui_->begin_frame(size, seconds);
    ui_->draw_world(app_.world());
    ads_->draw(ui_->screen_pen(), ui_->now());
    draw_overlay();
    ui_gl_->draw(*ui_, ui_->end_frame(), viewport_.width, viewport_.height);
}

void GameWindow::draw_overlay() {
    if (!overlay_shown_) return;
    const auto& physics = app_.step_timer().last_frame();
    char lines[4][96];
    std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms (mean %.2f)", frame_ms_,
                  frame_ms_smooth_);
    std::snprintf(lines[1], sizeof lines[1], "draw calls %d (static chunks %d)", stats_.draw_calls,
                  stats_.chunks);
    std::snprintf(lines[2], sizeof lines[2], "triangles %zu", stats_.triangles);
    std::snprintf(lines[3], sizeof lines[3], "physics %d step%s, %.0f us", physics.steps,
                  physics.steps == 1 ? "" : "s", physics.microseconds);
    const Pen pen = ui_->screen_pen();
    const float size = 15;
    // With size 15 the lines are 19.5 apart, at 12, 31.5, 51 and 70.5, and the box is 94 high from
    // 8 to 102.
    pen.rect({8, 8}, {330, 16 + 4 * size * 1.3f}, {0, 0, 0, 0.65f}, 6);
    for (int i = 0; i < 4; ++i)
        pen.text({16, 12 + static_cast<float>(i) * size * 1.3f}, lines[i], size, {1, 1, 0.7f, 1},
                 false);
}

float GameWindow::automatic_render_scale() const {
    const bool software = gl::software_rasteriser();
    int threads = SDL_GetCPUCount();
    if (const char* lp = std::getenv("LP_NUM_THREADS")) threads = std::atoi(lp);
    return software && threads <= 4 ? 0.75f : 1.0f;
}

void GameWindow::present() {
    window_->swap();
}

void GameWindow::finish_gpu() {
    glFinish();
}

// Reads only the band, without the bars. It must run before the swap, after which the back
// buffer's contents are undefined.
void GameWindow::capture(const std::string& path) {
    RgbaImage image;
    image.width = viewport_.width;
    image.height = viewport_.height;
    image.pixels.resize(static_cast<std::size_t>(image.width * image.height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport_.x, viewport_.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // The pixels are moved into the writer, so a later frame's capture fills a buffer of its own.
    png_->write(path, std::move(image));
}

std::vector<std::string> GameWindow::finish_captures() {
    return png_->finish();
}

void GameWindow::note_frame_time(double ms) {
    frame_ms_ = ms;
    // A mean of 0 stands for no sample yet, so the first time is taken whole. After that each
    // frame weighs 5%: a mean of 16 ms and a frame of 36 ms give 17 ms.
    frame_ms_smooth_ = frame_ms_smooth_ == 0 ? ms : frame_ms_smooth_ * 0.95 + ms * 0.05;
}

}  // namespace vm::app
