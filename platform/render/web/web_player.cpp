/*
 * Runs the engine in a browser page. open() builds the canvas, the GL backend and the input source
 * in that order, as each later one needs the canvas or its context. start() gives the loop to the
 * browser, which then calls step() with the current time. step() works out the elapsed time,
 * copies the canvas size to the engine's screen, and runs and draws frames.
 */
#include "platform/render/web/web_player.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/gles/gl_backend.h"
#include "platform/render/scene_renderer.h"

namespace engine {

namespace {

constexpr double kOrdinaryFrameMs = 1000.0 / 60.0;

void frameCallback(void* user) {
    static_cast<WebPlayer*>(user)->step(emscripten_get_now());
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebPlayer*>(user)->setHidden(e->hidden != 0);
    return EM_FALSE;
}

EM_JS(void, fb_page_closed, (), {
    if (Module.fbGameClosed) Module.fbGameClosed();
});

}  // namespace

WebPlayer::WebPlayer(Engine& engine) : engine_(engine) {}

// The Input was given a raw pointer, so the source is removed before input_ is destroyed. Members
// go in reverse order of declaration, so input_ still finds canvas_ alive.
WebPlayer::~WebPlayer() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (input_)
        if (auto* input = engine_.service<Input>()) input->removeSource(input_.get());
    // GL objects go before their context.
    if (auto* renderer = engine_.service<SceneRenderer>(); renderer && canvas_) renderer->setBackend(nullptr);
}

bool WebPlayer::open(const std::string& canvasSelector, std::string& error) {
    auto* renderer = engine_.service<SceneRenderer>();
    if (!renderer) {
        error = "the render layer is not installed in this engine";
        return false;
    }
    canvas_ = WebCanvas::open(canvasSelector, error);
    if (!canvas_) return false;
    auto backend = GlBackend::create(error);
    if (!backend) {
        // Without a canvas, step() does nothing.
        canvas_.reset();
        return false;
    }
    logInfo("drawing with ", backend->rendererName(), " on WebGL 2");
    renderer->setBackend(std::move(backend));
    input_ = std::make_unique<WebInputSource>(*canvas_);
    if (auto* input = engine_.service<Input>()) input->addSource(input_.get());
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    // Set here as well as in step(), so the size is known before the first frame.
    engine_.screen().width = canvas_->pixelWidth();
    engine_.screen().height = canvas_->pixelHeight();
    engine_.screen().dpi = canvas_->dpi();
    return true;
}

void WebPlayer::start(std::function<void()> afterFrame) {
    afterFrame_ = std::move(afterFrame);
    // 0 frames per second: the browser's own frame callback paces the loop.
    emscripten_set_main_loop_arg(frameCallback, this, 0, EM_FALSE);
}

void WebPlayer::setHidden(bool hidden) {
    if (hidden && input_) input_->releaseAll();
    // Without the reset, 30 seconds hidden would become one 30-second frame.
    if (!hidden) clockReset_ = true;
}

const RenderStats& WebPlayer::lastStats() const {
    static const RenderStats none;
    auto* renderer = engine_.service<SceneRenderer>();
    return renderer ? renderer->lastStats() : none;
}

bool WebPlayer::step(double nowMs) {
    auto* renderer = engine_.service<SceneRenderer>();
    if (!canvas_ || !renderer) return false;
    // A quit raised during a frame ends that call's loop below; the next call lands here, stops
    // the browser's loop and tells the page.
    if (engine_.quitRequested()) {
        emscripten_cancel_main_loop();
        fb_page_closed();
        return false;
    }
    if (canvas_->contextLost()) return false;
    if (clockReset_) {
        // The first frame, or the first after the page was hidden: one ordinary frame's time.
        lastTickMs_ = nowMs - kOrdinaryFrameMs;
        clockReset_ = false;
    }
    const float dt = fixedFrameTime_ > 0 ? fixedFrameTime_ : static_cast<float>((nowMs - lastTickMs_) / 1000.0);
    // Updated under a fixed frame time too, so going back to real time does not count all the
    // frames in between.
    lastTickMs_ = nowMs;
    canvas_->syncSize();
    // Copied even when syncSize() returns false: going from 800 CSS pixels at ratio 1 to 400 at
    // ratio 2 keeps 800 pixels but doubles the dpi.
    engine_.screen().width = canvas_->pixelWidth();
    engine_.screen().height = canvas_->pixelHeight();
    engine_.screen().dpi = canvas_->dpi();
    // Each repeat advances by the full dt, so 3 frames per call move the game by 3 * dt.
    for (int k = 0; k < framesPerCall_; ++k) {
        const double before = emscripten_get_now();
        engine_.frame(dt);
        lastLogicMs_ = emscripten_get_now() - before;
        engine_.deliverOutput();
        // The count runs on across calls: with drawEvery_ at 3, frames 0, 3 and 6 are drawn.
        // afterFrame_ runs for undrawn frames too.
        if (frames_++ % drawEvery_ == 0) renderer->drawFrame();
        if (afterFrame_) afterFrame_();
        if (engine_.quitRequested()) break;
    }
    return true;
}

}  // namespace engine
