/*
 * Turns an Escape press found at the start of a frame into a call to the scene's handler, falling
 * back to the default when none is set or it returns false.
 */
#include "platform/render/back_button.h"

#include "platform/input/input.h"

namespace engine {

void BackButton::press(Engine& engine) {
    if (handler_) {
        Handler h = handler_;  // the handler may replace itself
        if (h(engine)) return;
    }
    defaultAction(engine);
}

void BackButton::beginFrame(Engine& engine) {
    // Without an Input service no press is seen.
    if (auto* input = engine.service<Input>(); input && input->keyPressed("Escape")) press(engine);
}

void BackButton::defaultAction(Engine& engine) {
    if (engine.scenes().activeName() == kMainMenu) engine.requestQuit();
    else engine.scenes().load(kMainMenu);
}

}  // namespace engine
