/*
 * Makes a new copy of the ball template at each Drop and leaves earlier balls as they are.
 */
#include "games/toys/ball_dropper.h"

namespace games::toys {

void BallDropper::bind(engine::ClassBinder<BallDropper>& b) {
    b.field("ball", &BallDropper::ball)
        .doc("the ball template dropped")
        .field("dropPoint", &BallDropper::dropPoint)
        .doc("where the ball is dropped from; this object when unset");
    b.op("Drop", &BallDropper::Drop).doc("drops a ball through the toy's trigger");
}

void BallDropper::Drop() {
    // Only the position is taken from here: the ball starts unrotated even if the drop point is
    // tilted.
    const engine::Transform& from = dropPoint ? dropPoint->transform() : transform();
    engine::instantiate(engine(), ball, from.position(), engine::Quat::identity());
}

}  // namespace games::toys
