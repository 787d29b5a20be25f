#pragma once
// Keeps its object at a fixed offset from the target (the cutter) until the game is over; then
// the camera stays where it is and the cutter runs out of view.
//
// The offset is the target's position minus the follower's as the scene places them, and the
// follower then stands at target + offset: a scene places the follower on the far side of the
// target from where it is to look from.

#include "platform/core/engine.h"

namespace games::pipe {

class CameraFollow : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    engine::Vec3 offset;

    static void bind(engine::ClassBinder<CameraFollow>& b);

    void awake() override;
    void lateUpdate() override;
};

}  // namespace games::pipe
