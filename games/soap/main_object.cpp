/*
 * Plays the final turn and rise as two tweens on the same object. They change different things,
 * rotation and height, so they can run side by side; a caller that needs the finished pose has to
 * allow for the time itself.
 */
#include "games/soap/main_object.h"

#include "platform/anim/tween.h"

namespace games::soap {

engine::Handle<MainObjectsoapcutting> MainObjectsoapcutting::instance;

void MainObjectsoapcutting::bind(engine::ClassBinder<MainObjectsoapcutting>& b) {
    b.field("obj", &MainObjectsoapcutting::obj).doc("the object the final animation turns and raises");
    b.op("LastAnimation", &MainObjectsoapcutting::LastAnimation)
        .doc("starts the turn to (-90, 180, 0) and the rise to height 2, both over 1.5 s; waits for neither");
}

void MainObjectsoapcutting::awake() { instance = this; }

void MainObjectsoapcutting::LastAnimation() {
    engine::GameObject* target = obj.get();
    // An empty handle means no animation, and the caller isn't told.
    if (!target) return;
    engine::tween::rotateTo(*target, kFinalAngles, kFinalSeconds, engine::Ease::Flash);
    engine::tween::moveY(*target, kFinalHeight, kFinalSeconds, engine::Ease::Linear);
}

}  // namespace games::soap
