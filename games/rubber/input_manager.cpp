/*
 * Turns pointer movement into cutter movement and blade rotation. A press stores the starting
 * pointer position; each held frame drag() moves the cutter by the change since the previous
 * frame, stores the new pointer position, and calls turnBlade(), which needs the cutter already
 * moved. The onHold flag is worked out separately, from touch phases alone.
 */
#include "games/rubber/input_manager.h"

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/render/sprite_renderer.h"

namespace games::rubber {

void InputManager::bind(engine::ClassBinder<InputManager>& b) {
    b.field("aimCursor", &InputManager::aimCursor)
        .doc("the aim cursor's sprite")
        .field("blade_Pivot", &InputManager::blade_Pivot)
        .doc("the pivot the blade turns about")
        .field("cutter", &InputManager::cutter)
        .doc("the cutter that follows the pointer")
        .field("speed", &InputManager::speed)
        .doc("how far the cutter moves per viewport unit of pointer movement, times the frame time")
        .field("speedMul", &InputManager::speedMul)
        .doc("a multiplier on speed")
        .field("onHold", &InputManager::onHold)
        .doc("a press is moving the cutter and the cut is open")
        .field("defaultPos", &InputManager::defaultPos)
        .unit("metres")
        .doc("the cutter's position at the start")
        .field("defaultRot", &InputManager::defaultRot)
        .unit("degrees")
        .doc("the blade's Euler angles at the start")
        .field("startPos", &InputManager::startPos)
        .doc("pointer of the previous frame, viewport coordinates")
        .field("endPos", &InputManager::endPos)
        .doc("pointer of this frame, viewport coordinates")
        .field("prevPos", &InputManager::prevPos)
        .unit("metres")
        .doc("the cutter's world position at the start, which the blade turns away from");
}

void InputManager::awake() { instance = this; }

void InputManager::start() {
    // Taken once and not updated in this class, so the blade's aim is measured from the starting
    // point and not from the last frame.
    if (engine::GameObject* c = cutter.get()) prevPos = c->transform().position();
}

void InputManager::update() {
    const engine::Input& input = engine::Input::of(engine());
    // Must come before drag(): the first frame of a press then gives a zero change, not a jump
    // from where the last press ended.
    if (input.pointerPressed()) startPos = pointerViewport();
    if (input.pointerHeld()) {
        if (auto* haptics = service<engine::Haptics>()) haptics->light();
        if (HasMouseMoved()) onHold = true;
        // Runs whether or not onHold is set, so a pointer that reports no touches still moves the
        // cutter while the cut stays closed.
        drag();
    }
    if (input.pointerReleased()) onHold = false;
}

bool InputManager::HasMouseMoved() const {
    // Only the touches decide: there is no editor build here whose mouse axes would.
    for (const engine::Touch& touch : engine::Input::of(engine()).touches()) {
        if (touch.phase == engine::TouchPhase::Moved) return true;
        if (touch.phase == engine::TouchPhase::Stationary) return false;
    }
    return false;
}

engine::Vec3 InputManager::pointerViewport() const {
    const engine::Vec2 p = engine::Input::of(engine()).pointerPosition();
    if (const engine::Camera* camera = engine::Camera::main(engine())) return camera->screenToViewportPoint({p.x, p.y, 0});
    const engine::Screen& screen = engine().screen();
    return {p.x / static_cast<float>(screen.width), p.y / static_cast<float>(screen.height), 0};
}

void InputManager::drag() {
    endPos = pointerViewport();
    const engine::Vec3 delta = endPos - startPos;
    if (engine::GameObject* c = cutter.get()) {
        engine::Transform& t = c->transform();
        const float step = speedMul * speed * engine().time().deltaTime;
        // With speed * speedMul = 600 and a frame of 1/60 s the step is 10, so a pointer change of
        // (0.02, 0.01) moves the cutter 0.2 along z and 0.1 along y.
        engine::Vec3 p = t.position() + engine::Vec3{0, delta.y, delta.x} * step;
        // Movement beyond the edge is dropped, not remembered, so the cutter leaves the edge as
        // soon as the pointer turns back.
        p.y = engine::clamp(p.y, kMinY, kMaxY);
        p.z = engine::clamp(p.z, kMinZ, kMaxZ);
        t.setPosition(p);
    }
    startPos = endPos;
    turnBlade();
}

void InputManager::turnBlade() {
    engine::GameObject* pivot = blade_Pivot.get();
    engine::GameObject* c = cutter.get();
    if (!pivot || !c) return;
    const engine::Vec3 aim = (c->transform().position() - prevPos).normalized();
    if (aim.sqrLength() == 0) return;  // still at the start: no way to face
    engine::Transform& t = pivot->transform();
    // This moves the tip of a unit vector along a straight line. At 60 frames a second the limit
    // is about 1.67, so a turn of up to roughly 113 degrees finishes in one frame.
    const engine::Vec3 right = engine::moveTowards(t.right(), aim, kTurnPerSecond * engine().time().deltaTime);
    // Between nearly opposite directions the straight line can pass close to zero length, which
    // gives no direction; the blade then keeps its rotation for this frame.
    if (right.sqrLength() < 1e-8f) return;
    // Rebuilt from the world's right axis each time, so no twist builds up over many frames.
    t.setRotation(engine::Quat::fromToRotation(engine::Vec3::right(), right.normalized()));
}

}  // namespace games::rubber
