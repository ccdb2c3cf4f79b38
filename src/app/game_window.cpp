#include "app/game_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "app/game_app.h"
#include "app/pending_input.h"
#include "app/standin_ui_painter.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_platform.h"
#include "engine/render/gl/gl_overlay.h"
#include "engine/render/png_writer.h"
#include "engine/ui/ui_system.h"

namespace vm::app {

namespace {

// Narrower windows get bars: the game is laid out for landscape screens.
constexpr float kMinAspect = 1.5f;

std::optional<Key> key_of(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
        case SDLK_a:
            return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return Key::Right;
        case SDLK_UP:
        case SDLK_w:
            return Key::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_c:
            return Key::C;
        case SDLK_v:
            return Key::V;
        default:
            return std::nullopt;
    }
}

}  // namespace

GameWindow::GameWindow(GameApp& app, const WindowConfig& config) : app_(app) {
    window_ = std::make_unique<SdlWindow>(config);
    renderer_ = std::make_unique<gl::Renderer>(config.gles);
    overlay_ = std::make_unique<gl::Overlay>(config.gles);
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
    if (auto* desktop = dynamic_cast<DesktopPlatform*>(&app_.platform())) {
        desktop->set_sleep_hook({});
        desktop->set_clipboard_hook({});
    }
    png_.reset();  // writes what is still queued
}

void GameWindow::layout() {
    const int w = window_->width(), h = window_->height();
    viewport_ = {0, 0, std::max(w, 1), std::max(h, 1)};
    if (static_cast<float>(w) < kMinAspect * static_cast<float>(h)) {
        viewport_.height = std::max(1, static_cast<int>(static_cast<float>(w) / kMinAspect));
        viewport_.y = (h - viewport_.height) / 2;
    }
    app_.world().ui().set_screen_size(
        {static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)});
}

bool GameWindow::poll_events() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        handle(e);
    }
    if (!open) app_.platform().quit();
    return open;
}

// ---- Where input events go -------------------------------------------------
// The window's events reach the game through PendingInput, applied at the
// start of the next frame. uiinput: the input layer (touch, controller,
// tilt, the full keyboard) takes its events here.
void GameWindow::handle(const SDL_Event& e) {
    PendingInput* input = app_.pending_input();
    // Window pixels to the game's view (the band between the bars).
    auto to_view = [&](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_->sdl(), &ww, &wh);
        float sx = static_cast<float>(window_->width()) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(window_->height()) / static_cast<float>(std::max(wh, 1));
        float top = static_cast<float>(window_->height() - viewport_.y - viewport_.height);
        return Vec2{static_cast<float>(x) * sx - static_cast<float>(viewport_.x),
                    static_cast<float>(y) * sy - top};
    };
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) layout();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) app_.platform().quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) break;  // the window system's auto-repeat
            if (down && e.key.keysym.sym == SDLK_F11) {
                window_->set_fullscreen(!window_->fullscreen());
                break;
            }
            if (down && e.key.keysym.sym == SDLK_F3) {
                overlay_shown_ = !overlay_shown_;
                break;
            }
            if (auto k = key_of(e.key.keysym.sym); k && input)
                input->push([k = *k, down](World& w) { w.input().set_key(k, down); });
            break;
        }
        case SDL_MOUSEMOTION:
            if (input && e.motion.which != SDL_TOUCH_MOUSEID) {
                Vec2 p = to_view(e.motion.x, e.motion.y);
                input->push([p](World& w) {
                    w.input().set_mouse_position(p);
                    w.ui().pointer_move(UiSystem::kMousePointer, p);
                });
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (input && e.button.which != SDL_TOUCH_MOUSEID) {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
                Vec2 p = to_view(e.button.x, e.button.y);
                input->push([p, down, button](World& w) {
                    w.input().set_mouse_position(p);
                    w.input().set_mouse_button(button, down);
                    if (button != 0) return;
                    if (down)
                        w.ui().pointer_down(UiSystem::kMousePointer, p);
                    else
                        w.ui().pointer_up(UiSystem::kMousePointer, p);
                });
            }
            break;
        default:
            break;
    }
}

void GameWindow::draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_->width(), window_->height());
    if (viewport_.y > 0) {
        // The bars.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    stats_ = renderer_->draw(app_.world(), viewport_);
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    draw_ui_layer();
    draw_overlay();
}

// ---- The UI layer ------------------------------------------------------------
// Drawn after the 3D view, over the game's viewport (set above), in pixels
// of UiSystem::screen_size(). uiinput: the widget drawing replaces the
// stand-in painter here.
void GameWindow::draw_ui_layer() {
    paint_ui_standin(app_.world(), *overlay_);
    overlay_->flush(viewport_.width, viewport_.height);
}

void GameWindow::draw_overlay() {
    if (!overlay_shown_) return;
    const auto& physics = app_.step_timer().last_frame();
    char lines[4][96];
    std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms (mean %.2f)", frame_ms_,
                  frame_ms_smooth_);
    std::snprintf(lines[1], sizeof lines[1], "draw calls %d, chunks %d", stats_.draw_calls,
                  stats_.chunks);
    std::snprintf(lines[2], sizeof lines[2], "triangles %zu", stats_.triangles);
    std::snprintf(lines[3], sizeof lines[3], "physics %d step%s, %.0f us", physics.steps,
                  physics.steps == 1 ? "" : "s", physics.microseconds);
    const float scale = 2;
    overlay_->box(8, 8, 330, 4 * 14 * scale / 2 + 16, {0, 0, 0, 0.6f});
    for (int i = 0; i < 4; ++i)
        overlay_->text(16, 14 + static_cast<float>(i) * 14, lines[i], {1, 1, 0.6f, 1},
                       scale * 0.75f);
    overlay_->flush(viewport_.width, viewport_.height);
}

void GameWindow::present() {
    window_->swap();
}

void GameWindow::finish_gpu() {
    glFinish();
}

void GameWindow::capture(const std::string& path) {
    RgbaImage image;
    image.width = viewport_.width;
    image.height = viewport_.height;
    image.pixels.resize(static_cast<std::size_t>(image.width * image.height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport_.x, viewport_.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    png_->write(path, std::move(image));
}

std::vector<std::string> GameWindow::finish_captures() {
    return png_->finish();
}

void GameWindow::note_frame_time(double ms) {
    frame_ms_ = ms;
    frame_ms_smooth_ = frame_ms_smooth_ == 0 ? ms : frame_ms_smooth_ * 0.95 + ms * 0.05;
}

}  // namespace vm::app
