/*
 * Turns a held pointer into knife movement, tilt and haptic pulses. Each held frame measures the
 * pointer against startPos, picks the mode from the vertical direction, lets applyMode set angles
 * and edges, moves the knife, and then makes this frame's pointer the next startPos. The mode
 * lives in is90 and outlasts a release, so the next touch begins in the mode of the last stroke.
 */
#include "games/soap/knife_control.h"

#include "games/soap/knife.h"
#include "games/soap/knife_edges.h"
#include "games/soap/soap.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"

namespace games::soap {

void KnifeControl::bind(engine::ClassBinder<KnifeControl>& b) {
    b.field("resetPos", &KnifeControl::resetPos).unit("metres").doc("world position at creation; x and z are the home column");
    b.field("resetRot", &KnifeControl::resetRot).unit("degrees").doc("world Euler angles at creation (nothing reads them)");
    b.field("speed", &KnifeControl::speed).doc("a speed the scenes carry (nothing reads it)");
    b.field("startPos", &KnifeControl::startPos).doc("pointer of the previous frame, viewport coordinates");
    b.field("endPos", &KnifeControl::endPos).doc("pointer of this frame, viewport coordinates");
    b.field("is90", &KnifeControl::is90).doc("cutting mode: the knife is tilted to 90 degrees with the sharp edge on");
    b.field("knife", &KnifeControl::knife).doc("the knife, found by type at creation");
    b.field("soap", &KnifeControl::soap).doc("the soap, found by type at creation");
    b.field("vibratetime", &KnifeControl::vibratetime)
        .unit("seconds")
        .doc("game time after which the next haptic pulse may come");
    b.field("vibrate", &KnifeControl::vibrate).doc("the pointer is held");
    b.field("rotate", &KnifeControl::rotate).doc("a flag the scenes carry (nothing reads it)");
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
    if (const engine::Camera* camera = engine::Camera::main(engine())) return camera->screenToViewportPoint({p.x, p.y, 0.0f});
    // Without a camera the whole screen is the viewport.
    const auto& screen = engine().screen();
    return {p.x / static_cast<float>(screen.width), p.y / static_cast<float>(screen.height), 0.0f};
}

void KnifeControl::update() {
    const engine::Input& input = engine::Input::of(engine());
    if (input.pointerPressed()) {
        // Starting afresh at each press keeps the gap between lifting the finger and touching
        // elsewhere from counting as movement, which would make the knife jump.
        startPos = pointerInViewport();
        vibrate = false;
    }
    if (input.pointerHeld()) {
        vibrate = true;
        const double now = engine().time().time;
        // A pulse at 2.00 s sets the limit to 2.15 s. A release doesn't reset it, so quick taps
        // share the same interval.
        if (now > vibratetime) {
            vibratetime = static_cast<float>(now) + kPulseInterval;
            if (vibration) vibration->light();
        }

        endPos = pointerInViewport();
        const engine::Vec3 movement = endPos - startPos;
        // Equal heights match neither branch, so a sideways or resting pointer keeps the current
        // mode.
        if (endPos.y < startPos.y) is90 = true;
        else if (endPos.y > startPos.y) is90 = false;
        applyMode();

        // With a frame time of 0.016 s the step is 3.6, so a pointer that crosses 0.01 of the
        // viewport moves the knife 0.036 units.
        const float step = kSpeedGain * engine().time().smoothDeltaTime;
        transform().setPosition(transform().position() + engine::Vec3{movement.x, 0.0f, movement.y} * step);
        startPos = endPos;
    }
    if (input.pointerReleased()) vibrate = false;
}

void KnifeControl::applyMode() {
    transform().setEulerAngles(is90 ? kCuttingAngles : kPushingAngles);
    const Knife* k = knife.get();
    // The shared instance stands in only when there is no knife; a knife without edge colliders
    // ends at the check below, with the tilt already set.
    const Knife_Colliders* edges = k ? k->knifeColliders.get() : Knife_Colliders::instance.get();
    if (!edges) return;
    if (engine::GameObject* blunt = edges->bluntEdge.get()) blunt->setActive(!is90);
    if (engine::GameObject* sharp = edges->sharpEdge.get()) sharp->setActive(is90);
}

}  // namespace games::soap
