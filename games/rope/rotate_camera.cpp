/*
 * Places a camera around a target after reading its starting angles and the shared pointer offset.
 * Rotation is set first and the position is then derived from it, every frame.
 */
#include "games/rope/rotate_camera.h"

#include "games/rope/pointer_offset.h"

namespace games::rope {

void RotateCamera::bind(engine::ClassBinder<RotateCamera>& b) {
    b.field("target", &RotateCamera::target)
        .doc("the object the camera turns around")
        .field("distance", &RotateCamera::distance)
        .unit("metres")
        .doc("distance from the target")
        .field("_startPosition", &RotateCamera::_startPosition)
        .unit("degrees")
        .doc("(yaw, pitch) of the camera's own rotation on its first frame");
}

void RotateCamera::start() {
    const engine::Vec3 euler = transform().eulerAngles();
    // Stored as yaw then pitch, the reverse of the Euler order, so x here is not the x angle.
    _startPosition = {euler.y, euler.x};
    offset_ = RopePointerOffset::Instance(engine());
}

void RotateCamera::lateUpdate() {
    const engine::GameObject* followed = target.get();
    if (!followed) return;
    // Without a shared offset the sway is zero, and the camera still follows.
    const engine::Vec2 shared = offset_ ? offset_->offset : engine::Vec2{};
    const float yaw = _startPosition.x, pitch = _startPosition.y;
    const engine::Quat rotation = engine::Quat::euler(pitch + shared.y, 0, yaw + shared.x);
    transform().setRotation(rotation);
    // Turning the backward vector by the rotation keeps the target straight ahead: unrotated at
    // distance 5, the camera sits at the target's z minus 5.
    transform().setPosition(followed->transform().position() + rotation * engine::Vec3{0, 0, -distance});
}

}  // namespace games::rope
