#include "platform/ui/scene_events.h"

namespace engine {

void SceneEvents::bind(ClassBinder<SceneEvents>& b) {
    b.field("onEnable", &SceneEvents::onEnableCalls)
        .field("delay", &SceneEvents::delay)
        .field("everyEnable", &SceneEvents::everyEnable);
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
    fired_ = true;
    for (size_t i = 0; i < onEnableCalls.size(); ++i) onEnableCalls[i].call();
}

}  // namespace engine
