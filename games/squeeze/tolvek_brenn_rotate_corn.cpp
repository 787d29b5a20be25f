/*
 * Reads the first touch in every update and, if it moved, turns the object and schedules a haptic
 * tick by the name that bind registers.
 */
#include "games/squeeze/tolvek_brenn_rotate_corn.h"

#include "games/squeeze/toy_feedback.h"

namespace games::squeeze {

void TolvekBrenn_RotateCorn::bind(engine::ClassBinder<TolvekBrenn_RotateCorn>& b) {
    b.field("rotationSpeed", &TolvekBrenn_RotateCorn::rotationSpeed)
        .unit("degrees")
        .doc("added to the turn of every moved frame")
        .field("vibrationSpeed", &TolvekBrenn_RotateCorn::vibrationSpeed)
        .unit("seconds")
        .doc("delay from a moved frame to its haptic tick")
        .field("rotationY", &TolvekBrenn_RotateCorn::rotationY)
        .doc("the turn of the last moved frame");
    b.op("Vibrate", &TolvekBrenn_RotateCorn::Vibrate).doc("plays a light haptic tick");
}

void TolvekBrenn_RotateCorn::update() {
    const engine::Input& input = engine::Input::of(engine());
    if (input.touchCount() == 0) return;
    // Stored before the phase test, so the field also keeps touches that did not move.
    theTouch = input.touch(0);
    if (theTouch.phase != engine::TouchPhase::Moved) return;
    // With a speed of 10, a horizontal movement of 4 turns by 6 degrees and one of -4 by 14.
    rotationY = engine::Quat::angleAxis(rotationSpeed - theTouch.deltaPosition.x, engine::Vec3::up());
    // Multiplying on the left applies the turn about the world's axis; the other order would use
    // the cob's own axis.
    transform().setRotation(rotationY * transform().rotation());
    invoke("Vibrate", vibrationSpeed);
}

void TolvekBrenn_RotateCorn::Vibrate() { lightImpact(*this); }

}  // namespace games::squeeze
