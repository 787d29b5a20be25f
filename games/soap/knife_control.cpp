#include "games/soap/knife_control.h"

#include "games/soap/knife.h"
#include "games/soap/knife_edges.h"
#include "games/soap/soap.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"

namespace games::soap {

void KnifeControl::bind(engine::ClassBinder<KnifeControl>& b) {
    b.field("resetPos", &KnifeControl::resetPos);
    b.field("resetRot", &KnifeControl::resetRot);
    b.field("speed", &KnifeControl::speed);
    b.field("startPos", &KnifeControl::startPos);
    b.field("endPos", &KnifeControl::endPos);
    b.field("is90", &KnifeControl::is90);
    b.field("knife", &KnifeControl::knife);
    b.field("soap", &KnifeControl::soap);
    b.field("vibratetime", &KnifeControl::vibratetime);
    b.field("vibrate", &KnifeControl::vibrate);
    b.field("rotate", &KnifeControl::rotate);
}

void KnifeControl::awake() {
    resetPos = transform().position();
    resetRot = transform().eulerAngles();
}

void KnifeControl::start() {
    knife = getComponent<Knife>();
    soap = Soap::instance;
    vibration = service<engine::Haptics>();
}

engine::Vec3 KnifeControl::pointerInViewport() const {
    const engine::Vec2 p = engine::Input::of(engine()).pointerPosition();
    if (const engine::Camera* camera = engine::Camera::main(engine()))
        return camera->screenToViewportPoint({p.x, p.y, 0.0f});
    // Without a camera the whole screen is the viewport.
    const auto& screen = engine().screen();
    return {p.x / static_cast<float>(screen.width), p.y / static_cast<float>(screen.height), 0.0f};
}

void KnifeControl::update() {
    const engine::Input& input = engine::Input::of(engine());
    if (input.pointerPressed()) {
        startPos = pointerInViewport();
        vibrate = false;
    }
    if (input.pointerHeld()) {
        vibrate = true;
        const double now = engine().time().time;
        if (now > vibratetime) {
            vibratetime = static_cast<float>(now) + kPulseInterval;
            if (vibration) vibration->light();
        }

        endPos = pointerInViewport();
        const engine::Vec3 movement = endPos - startPos;
        if (endPos.y < startPos.y) is90 = true;
        else if (endPos.y > startPos.y) is90 = false;
        applyMode();

        const float step = kSpeedGain * engine().time().smoothDeltaTime;
        transform().setPosition(transform().position() + engine::Vec3{movement.x, 0.0f, movement.y} * step);
        startPos = endPos;
    }
    if (input.pointerReleased()) vibrate = false;
}

void KnifeControl::applyMode() {
    transform().setEulerAngles(is90 ? kCuttingAngles : kPushingAngles);
    const Knife* k = knife.get();
    const Knife_Colliders* edges = k ? k->knifeColliders.get() : Knife_Colliders::instance.get();
    if (!edges) return;
    if (engine::GameObject* blunt = edges->bluntEdge.get()) blunt->setActive(!is90);
    if (engine::GameObject* sharp = edges->sharpEdge.get()) sharp->setActive(is90);
}

}  // namespace games::soap
