/*
 * A press stores the object's screen depth and its offset from the pointer. While the drag lasts,
 * update turns the current pointer back into a world point at that same depth, and follow adds the
 * offset and moves part of the way there. follow relies on both stored values, so dragging_ keeps
 * it idle until a press has set them.
 */
#include "games/drawing/drag.h"

#include "platform/core/camera.h"
#include "platform/input/input.h"

namespace games::drawing {

namespace {

engine::Vec3 pointerAtDepth(const engine::Camera& camera, const engine::Input& input, float depth) {
    engine::Vec2 p = input.pointerPosition();
    return camera.screenToWorldPoint({p.x, p.y, depth});
}

}  // namespace

void Drag::bind(engine::ClassBinder<Drag>& b) {
    b.field("screenPoint", &Drag::screenPoint)
        .unit("pixels")
        .doc("the object's screen position (x, y, z depth) at the press")
        .field("offset", &Drag::offset)
        .unit("metres")
        .doc("object position minus the pointer's world point at the press")
        .field("mousePos", &Drag::mousePos)
        .unit("metres")
        .doc("the last drag target in world space");
}

void Drag::onPointerDown() {
    engine::Camera* camera = engine::Camera::main(engine());
    auto* input = service<engine::Input>();
    if (!camera || !input) return;
    const engine::Vec3 position = transform().position();
    screenPoint = camera->worldToScreenPoint(position);
    // Needs screenPoint from the line before, whose z is the depth used for the pointer. Keeping
    // the difference stops the object from centring itself on the pointer.
    offset = position - pointerAtDepth(*camera, *input, screenPoint.z);
    dragging_ = true;
}

void Drag::onPointerUp() { dragging_ = false; }

void Drag::update() {
    if (!dragging_) return;
    auto* input = service<engine::Input>();
    engine::Camera* camera = engine::Camera::main(engine());
    // Polling the held state ends the drag even if onPointerUp was not called.
    if (!input || !input->pointerHeld()) {
        dragging_ = false;
        return;
    }
    if (camera) follow(*camera, *input);
}

void Drag::follow(const engine::Camera& camera, const engine::Input& input) {
    const engine::Vec3 position = transform().position();
    const engine::Vec3 target = pointerAtDepth(camera, input, screenPoint.z) + offset;
    mousePos = {target.x, position.y, target.z};
    // At 0.02 s per frame the step is 0.3 * 0.02 = 0.006 of the remaining distance.
    transform().setPosition(engine::lerp(position, mousePos, kFollowRate * engine().time().deltaTime));
}

}  // namespace games::drawing
