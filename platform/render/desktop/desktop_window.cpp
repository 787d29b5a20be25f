/*
 * Brings up SDL, a window and its OpenGL ES 3.0 context in that order, and takes them down in
 * reverse. Each failure in open() returns null with SDL's reason in `error`; the destructor of the
 * half-built object then undoes just the steps that had succeeded, as it tests each one. The
 * remaining methods use the window without a check and rely on open() having returned the object.
 */
#include "platform/render/desktop/desktop_window.h"

#include "platform/render/desktop/leak_check_driver.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->offscreen_ = options.offscreen;
    // The offscreen driver even where SDL_VIDEODRIVER names another; otherwise whatever the
    // environment asks for (an earlier offscreen window of this process must not stick).
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Set only once the subsystems have started, so the destructor's quit is paired with a
    // successful start.
    w->sdlStarted_ = true;
    // The attributes have to be set before the window is created, as SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Has to follow context creation: it searches the libraries loaded so far, and the GL driver
    // must be among them.
    keepGlDriverLoadedForLeakCheck();
    // A driver may refuse vsync. The window still opens then, with the interval set to 0.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

void DesktopWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void DesktopWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

// Dots per inch in drawable pixels, not window points: 96 dpi with a window of 540 points on 1080
// pixels gives 192. The value 96 stands in when SDL finds no display or no usable figure.
float DesktopWindow::dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    windowSize(ww, wh);
    drawableSize(dw, dh);
    return ww > 0 ? ddpi * static_cast<float>(dw) / static_cast<float>(ww) : ddpi;
}

void DesktopWindow::present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
