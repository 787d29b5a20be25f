/*
 * Eases the opening camera towards the target's pose every frame, while a delayed call queued in
 * start waits to hand over to the final camera.
 */
#include "games/drawing/camera_anim.h"

namespace games::drawing {

void CameraAnim::bind(engine::ClassBinder<CameraAnim>& b) {
    b.field("FinalPosition", &CameraAnim::FinalPosition)
        .doc("its pose is the glide's target; its object is the camera switched on when the opening ends")
        .field("Canvas", &CameraAnim::Canvas)
        .doc("the interface, shown when the opening ends");
    b.op("activeCam", &CameraAnim::activeCam).doc("ends the opening: the final camera and the interface take over");
}

void CameraAnim::start() { invoke("activeCam", kOpeningSeconds); }

void CameraAnim::update() {
    if (!FinalPosition) return;
    // A share of the distance still left, so the glide slows as it nears: at 1/60 s a step covers
    // about 1.3 % of it, and about 0.4 % remains after seven seconds.
    const float t = kGlideRate * engine().time().deltaTime;
    const engine::Transform& target = FinalPosition->transform();
    transform().setPosition(engine::lerp(transform().position(), target.position(), t));
    transform().setRotation(engine::Quat::slerp(transform().rotation(), target.rotation(), t));
}

void CameraAnim::activeCam() {
    if (FinalPosition) FinalPosition->setActive(true);
    if (Canvas) Canvas->setActive(true);
    gameObject().setActive(false);
}

}  // namespace games::drawing
