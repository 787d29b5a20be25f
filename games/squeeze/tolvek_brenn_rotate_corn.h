#pragma once
// A corn cob turned by swiping: every frame in which the first touch moved, the cob turns about
// the world's vertical axis by `rotationSpeed` minus the touch's horizontal movement (pixels),
// and a light haptic tick follows `vibrationSpeed` seconds later, one per moved frame.

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace games::squeeze {

class TolvekBrenn_RotateCorn : public engine::Component {
public:
    float rotationSpeed = 0;   // degrees added to every moved frame's turn
    float vibrationSpeed = 0;  // seconds from a moved frame to its haptic tick
    engine::Quat rotationY;    // the turn of the last moved frame
    // The first touch of the last frame that had one (run-time state, not set by scenes).
    engine::Touch theTouch;

    static void bind(engine::ClassBinder<TolvekBrenn_RotateCorn>& b);

    void update() override;
    void Vibrate();
};

}  // namespace games::squeeze
