#include "games/toys/ball_dropper.h"

namespace games::toys {

void BallDropper::bind(engine::ClassBinder<BallDropper>& b) {
    b.field("ball", &BallDropper::ball).field("dropPoint", &BallDropper::dropPoint);
    b.op("Drop", &BallDropper::Drop);
}

void BallDropper::Drop() {
    const engine::Transform& from = dropPoint ? dropPoint->transform() : transform();
    engine::instantiate(engine(), ball, from.position(), engine::Quat::identity());
}

}  // namespace games::toys
