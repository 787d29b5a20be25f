/*
 * Runs a list of bound calls from the enable hook, at once or through a sequence that waits first,
 * with one flag to tell later enablings that the calls have run.
 */
#include "platform/ui/scene_events.h"

namespace engine {

void SceneEvents::bind(ClassBinder<SceneEvents>& b) {
    b.field("onEnable", &SceneEvents::onEnableCalls)
        .doc("calls run when the object is enabled")
        .field("delay", &SceneEvents::delay)
        .unit("seconds")
        .doc("game time the calls wait after enabling")
        .field("everyEnable", &SceneEvents::everyEnable)
        .doc("runs the calls on each enabling, not only the first");
}

void SceneEvents::onEnable() {
    if (fired_ && !everyEnable) return;
    if (delay > 0) startSequence(runLater());
    else run();
}

Sequence SceneEvents::runLater() {
    co_await Seconds(delay);
    run();
}

void SceneEvents::run() {
    // Raised when the calls start, not when the wait does, so a cancelled wait leaves the next
    // enabling free to try again.
    fired_ = true;
    for (size_t i = 0; i < onEnableCalls.size(); ++i) onEnableCalls[i].call();
}

}  // namespace engine
