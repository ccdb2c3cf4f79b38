/*
 * Opens an SDL window with an OpenGL context and gives both back at the end. The constructor works
 * in a fixed order: subsystems, context attributes, window, context, and then the calls that need
 * a current context. Since a destructor does not run for an object whose constructor threw, each
 * failing step releases what the earlier ones acquired.
 */
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/core/log.h"

namespace vm {

namespace {

std::runtime_error sdl_error(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlWindow::SdlWindow(const WindowConfig& config) : gles_(config.gles) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw sdl_error("no window system (set DISPLAY, or SDL_VIDEODRIVER=offscreen)");
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // The minor version completes the major 3: 3.0 for OpenGL ES, 3.3 for the core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // No multisampling: on a software renderer it multiplies the fill cost.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw sdl_error("cannot open the window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw sdl_error(gles_ ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Under Xvfb this fails (-1); swaps do not block there anyway.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0)
        Log::info("window", "the swap interval cannot be set here");
    if (config.fullscreen) set_fullscreen(true);
    Log::info("window", "OpenGL " + gl_version());
}

SdlWindow::~SdlWindow() {
    // Reverse order of creation: the context belongs to the window, and both need the video
    // subsystem.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlWindow::gl_version() const {
    // glGetString returns null when no context is current; "?" then stands in, as a std::string
    // cannot be built from null.
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(v ? v : "?") + " on " + (r ? r : "?");
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlWindow::set_fullscreen(bool on) {
    // The desktop variant keeps the screen's resolution, and 0 returns to a window. fullscreen_
    // changes only on success, so it keeps the last state that SDL accepted.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::warning("window", std::string("fullscreen: ") + SDL_GetError());
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace vm
