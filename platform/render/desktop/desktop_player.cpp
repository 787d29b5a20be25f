/*
 * Runs the engine in an SDL window, visible or offscreen, and draws it through a GL backend.
 * open() creates the window and backend, hands the backend to the SceneRenderer and registers the
 * input source; run() then repeats step() until the frame limit or a quit request. A step handles
 * events first, then advances and draws the engine unless the window is paused. renderOffscreen()
 * takes the same path to return one image with its stats.
 */
#include "platform/render/desktop/desktop_player.h"

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/gles/gl_backend.h"
#include "platform/render/scene_renderer.h"

namespace engine {

DesktopPlayer::DesktopPlayer(Engine& engine) : engine_(engine) {}

DesktopPlayer::~DesktopPlayer() {
    // The Input service was given a pointer to a member of this object, so it must let go before
    // the member dies. The flag stays false if open() failed early.
    if (inputAdded_)
        if (auto* input = engine_.service<Input>()) input->removeSource(&input_);
    // GL objects go before their context.
    if (auto* renderer = engine_.service<SceneRenderer>(); renderer && window_) renderer->setBackend(nullptr);
}

bool DesktopPlayer::open(const WindowOptions& options, std::string& error) {
    auto* renderer = engine_.service<SceneRenderer>();
    if (!renderer) {
        error = "the render layer is not installed in this engine";
        return false;
    }
    window_ = DesktopWindow::open(options, error);
    if (!window_) return false;
    auto backend = GlBackend::create(error);
    if (!backend) {
        // With window_ empty again, step() and run() do nothing after a failed open.
        window_.reset();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    logInfo("drawing with ", backend->rendererName(), " on SDL video '", driver ? driver : "?", "'");
    if (!options.offscreen && driver && std::string(driver) == "offscreen")
        logWarning("no display found: the window is offscreen and nobody can see it");
    renderer->setBackend(std::move(backend));
    if (auto* input = engine_.service<Input>()) {
        input->addSource(&input_);
        inputAdded_ = true;
    }
    syncScreen();
    return true;
}

void DesktopPlayer::syncScreen() {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    // A zero size keeps the last usable one.
    if (w > 0 && h > 0) {
        engine_.screen().width = w;
        engine_.screen().height = h;
    }
    engine_.screen().dpi = window_->dpi();
}

void DesktopPlayer::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void DesktopPlayer::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        engine_.requestQuit();
        return;
    }
    if (e.type != SDL_WINDOWEVENT) {
        PointerSpace space;
        // Window units and pixels can differ on dense displays, for example 800 against 1600 wide,
        // so the input source gets both.
        window_->windowSize(space.windowWidth, space.windowHeight);
        window_->drawableSize(space.drawableWidth, space.drawableHeight);
        input_.handle(e, space);
        return;
    }
    if (e.window.windowID != window_->id()) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            paused_ = true;
            // Key releases may never arrive while the window is away, so held input is let go now.
            input_.releaseAll();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            // Expose events also come without a pause; resetting the clock then would replace a
            // real frame time.
            if (paused_) clockReset_ = true;
            paused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input_.releaseAll(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: syncScreen(); break;
        case SDL_WINDOWEVENT_CLOSE: engine_.requestQuit(); break;
        default: break;
    }
}

const RenderStats& DesktopPlayer::lastStats() const {
    static const RenderStats none;
    auto* renderer = engine_.service<SceneRenderer>();
    return renderer ? renderer->lastStats() : none;
}

// True means a frame was drawn. False also covers a pause, so run() checks for quitting itself
// instead of stopping on false.
bool DesktopPlayer::step(float fixedFrameTime, Image* capture, bool finalFrame) {
    using Clock = std::chrono::steady_clock;
    auto* renderer = engine_.service<SceneRenderer>();
    if (!window_ || !renderer) return false;
    pumpEvents();
    if (engine_.quitRequested()) return false;
    if (paused_) {
        // Sleep until something happens (taking the event, so that it is not left behind).
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100)) handleEvent(e);
        return false;
    }
    const Clock::time_point start = Clock::now();
    if (clockReset_) {
        // The first frame, or the first after a pause: one ordinary frame's time, not the gap.
        lastTick_ = start - std::chrono::microseconds(16667);
        clockReset_ = false;
    }
    float dt = fixedFrameTime > 0 ? fixedFrameTime : std::chrono::duration<float>(start - lastTick_).count();
    lastTick_ = start;
    syncScreen();
    engine_.frame(dt);
    engine_.deliverOutput();
    renderer->drawFrame();
    // Read before present(), since a swap may leave the back buffer undefined. A quit requested
    // during this frame makes it the last, whatever finalFrame says.
    if (capture && (finalFrame || engine_.quitRequested()) && renderer->backend()) renderer->backend()->readPixels(*capture);
    window_->present();
    const int target = engine_.time().targetFrameRate > 0 ? engine_.time().targetFrameRate : kDefaultFrameRate;
    // Measured from the frame's start, so work uses up the wait: at 60 fps, 10 ms of work leaves
    // about 6.7 ms, and 20 ms leaves none.
    if (!window_->offscreen())
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target)));
    return true;
}

int DesktopPlayer::run(int maxFrames, float fixedFrameTime, Image* lastFrame) {
    if (!engine_.service<SceneRenderer>()) return 0;
    int frames = 0;
    // A negative maxFrames means no limit. Paused steps are not counted; with maxFrames 3, the
    // capture falls when frames is 2.
    while (window_ && !engine_.quitRequested() && (maxFrames < 0 || frames < maxFrames))
        if (step(fixedFrameTime, lastFrame, maxFrames >= 0 && frames + 1 >= maxFrames)) ++frames;
    return frames;
}

OffscreenFrame renderOffscreen(Engine& engine, int frames, float frameTime) {
    OffscreenFrame out;
    DesktopPlayer player(engine);
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = engine.screen().width;
    options.height = engine.screen().height;
    if (!player.open(options, out.error)) {
        out.noContext = true;
        return out;
    }
    // Asking for zero frames still draws one, as the image needs it.
    player.run(std::max(1, frames), frameTime, &out.image);
    out.stats = player.lastStats();
    // The image stays empty if, say, a quit was already pending and no frame ran.
    out.ok = !out.image.rgba.empty();
    if (!out.ok) out.error = "the frame could not be read back";
    return out;
}

}  // namespace engine
