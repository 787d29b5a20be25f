#pragma once
// The desktop player: the window, its input and the frame loop with drawing.
//
// Each pass: SDL events (the window's own ones here, input to the SdlInputSource), one engine
// frame of the real time elapsed (or a fixed time), drawing through the SceneRenderer, present.
// Engine::screen() follows the drawable size in pixels. While the window is minimised or
// hidden neither the game nor drawing runs, and the clock restarts on return so game time does
// not jump. The rate is capped at Time::targetFrameRate when a scene sets one, else at 60 frames
// a second as on a phone: rules that count frames (a piece poured per held frame) must not run
// faster on a fast display, nor where vsync does not hold the loop (a virtual display).

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/desktop/desktop_window.h"
#include "platform/render/desktop/sdl_input.h"
#include "platform/render/render_backend.h"

namespace engine {

class DesktopPlayer {
public:
    static constexpr int kDefaultFrameRate = 60;

    explicit DesktopPlayer(Engine& engine);
    ~DesktopPlayer();
    DesktopPlayer(const DesktopPlayer&) = delete;
    DesktopPlayer& operator=(const DesktopPlayer&) = delete;

    // Opens the window, gives the engine's SceneRenderer the GL backend and adds the input
    // source. False with `error` when no window or context can be made.
    bool open(const WindowOptions& options, std::string& error);

    // Runs until a quit request or `maxFrames` frames (-1: no limit); `fixedFrameTime` above 0
    // replaces the real frame time. With `lastFrame`, the pixels of the last frame drawn are
    // read into it. Returns the number of frames run.
    int run(int maxFrames, float fixedFrameTime = 0, Image* lastFrame = nullptr);
    // One pass of the loop: events, then (unless paused) a frame, drawing and present. True
    // when a frame ran. With `capture`, its pixels are read when `finalFrame` or the frame
    // asked to quit.
    bool step(float fixedFrameTime = 0, Image* capture = nullptr, bool finalFrame = true);

    const RenderStats& lastStats() const;
    bool paused() const { return paused_; }
    DesktopWindow* window() const { return window_.get(); }

private:
    void pumpEvents();
    void handleEvent(const SDL_Event& e);
    void syncScreen();

    Engine& engine_;
    std::unique_ptr<DesktopWindow> window_;
    SdlInputSource input_;
    bool inputAdded_ = false;
    bool paused_ = false;
    bool clockReset_ = true;
    std::chrono::steady_clock::time_point lastTick_;
};

// Draws `frames` frames of `frameTime` into an offscreen target of the engine's screen size and
// returns the last one. `noContext` tells apart "no GL here at all" from other failures.
struct OffscreenFrame {
    bool ok = false;
    bool noContext = false;
    std::string error;
    Image image;
    RenderStats stats;
};
OffscreenFrame renderOffscreen(Engine& engine, int frames, float frameTime);

}  // namespace engine
