#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, or an
// OpenGL ES 3.0 context (the phone path), whose functions libepoxy loads.
// SDL types stay behind this header except for the raw handles that the
// input and UI layers need.

#include <string>

struct SDL_Window;

namespace vm {

struct WindowConfig {
    std::string title = "Velomarch";
    int width = 1280;  // pixels
    int height = 720;
    bool fullscreen = false;  // desktop-sized, without a border
    bool gles = false;        // OpenGL ES 3.0 instead of OpenGL 3.3 core
    bool vsync = true;
};

class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when there is no window
    // system or no context of the kind asked for.
    explicit SdlWindow(const WindowConfig& config);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* gl_context() const { return context_; }
    bool gles() const { return gles_; }
    // What the context really is ("OpenGL ES 3.2 Mesa 22.3.6", "4.5 (Core
    // Profile) Mesa ..."), for the log.
    std::string gl_version() const;

    // The drawable's size in pixels (it may differ from the window's on
    // high-density screens).
    int width() const;
    int height() const;

    bool fullscreen() const { return fullscreen_; }
    void set_fullscreen(bool on);
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
};

}  // namespace vm
