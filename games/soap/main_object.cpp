#include "games/soap/main_object.h"

#include "platform/anim/tween.h"

namespace games::soap {

engine::Handle<MainObjectsoapcutting> MainObjectsoapcutting::instance;

void MainObjectsoapcutting::bind(engine::ClassBinder<MainObjectsoapcutting>& b) {
    b.field("obj", &MainObjectsoapcutting::obj);
    b.op("LastAnimation", &MainObjectsoapcutting::LastAnimation);
}

void MainObjectsoapcutting::awake() { instance = this; }

void MainObjectsoapcutting::LastAnimation() {
    engine::GameObject* target = obj.get();
    if (!target) return;
    engine::tween::rotateTo(*target, kFinalAngles, kFinalSeconds, engine::Ease::Flash);
    engine::tween::moveY(*target, kFinalHeight, kFinalSeconds, engine::Ease::Linear);
}

}  // namespace games::soap
