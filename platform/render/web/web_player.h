#pragma once
// The browser's player: the canvas, its input and the frame loop with drawing.
//
// The browser's frame callback (requestAnimationFrame, through emscripten_set_main_loop) runs
// one pass per display frame: one engine frame of the real time elapsed, drawing through the
// SceneRenderer; the browser presents. Nothing on it blocks. Engine::screen() follows the
// canvas's drawing buffer. While the page is hidden the browser stops calling, input is let go
// of, and the clock restarts on return so game time does not jump. A quit request (the back
// key on the main menu) stops the loop: a page cannot close itself.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/web/web_canvas.h"
#include "platform/render/web/web_input.h"

namespace engine {

class WebPlayer {
public:
    explicit WebPlayer(Engine& engine);
    ~WebPlayer();
    WebPlayer(const WebPlayer&) = delete;
    WebPlayer& operator=(const WebPlayer&) = delete;

    // Makes the WebGL 2 context on the canvas, gives the engine's SceneRenderer the GL backend
    // and adds the input source. False with `error` when the browser cannot draw.
    bool open(const std::string& canvasSelector, std::string& error);
    // Hands the loop to the browser and returns at once. `afterFrame` runs after each drawn
    // frame (the page's own bookkeeping: first-frame mark, storage).
    void start(std::function<void()> afterFrame = {});
    // One frame at `nowMs` (the page's clock); false when nothing ran.
    bool step(double nowMs);

    // Milliseconds the last frame spent in the engine's logic and physics (drawing excluded).
    double lastLogicMs() const { return lastLogicMs_; }
    const RenderStats& lastStats() const;

    // Above 0: every frame advances the game by this many seconds instead of the real time
    // (measurements that compare with the headless runner).
    void setFixedFrameTime(float seconds) { fixedFrameTime_ = seconds; }

    // Draws one frame in `n` (1: every frame). The frame-cost measurement draws rarely, so that
    // the software renderer of a test machine neither competes for the processor nor flushes
    // the caches between the frames it counts.
    void setDrawEvery(int n) { drawEvery_ = n > 1 ? n : 1; }

    // Runs `n` engine frames back to back in each call of the browser (1: one, as a player gets).
    // The frame-cost measurement compares them with the native runner's frames back to back,
    // where the caches stay warm from one frame to the next on both sides.
    void setFramesPerCall(int n) { framesPerCall_ = n > 1 ? n : 1; }

    // The page became hidden or visible again.
    void setHidden(bool hidden);

private:
    Engine& engine_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<WebInputSource> input_;
    std::function<void()> afterFrame_;
    bool clockReset_ = true;
    double lastTickMs_ = 0;
    double lastLogicMs_ = 0;
    float fixedFrameTime_ = 0;
    int drawEvery_ = 1;
    int framesPerCall_ = 1;
    long frames_ = 0;
};

}  // namespace engine
