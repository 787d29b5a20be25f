#pragma once
// The SDL window with its OpenGL ES 3.0 context: a resizable, HiDPI-aware portrait window with
// vsync, or an offscreen one (SDL's offscreen video driver on Mesa/EGL) for screenshots and tests.
// Initialises only SDL's video, events and game controller parts; audio belongs to the audio
// layer.

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool offscreen = false;
    bool vsync = true;
    std::string title = "Fidget Box";
};

class DesktopWindow {
public:
    // Null with `error` when there is no display (or no offscreen driver) or no GLES 3.0 context.
    static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    float dpi() const;
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    bool offscreen() const { return offscreen_; }
    void present();
    SDL_Window* sdl() const { return window_; }

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    bool sdlStarted_ = false;
};

}  // namespace engine
