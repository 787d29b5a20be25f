#pragma once
// The opening camera move: the camera glides towards a final pose, and after seven seconds the
// final camera and the interface take over and the opening camera switches itself off.

#include "platform/core/engine.h"

namespace games::drawing {

class CameraAnim : public engine::Component {
public:
    // Its pose is the target; its object is the camera switched on when the opening ends.
    engine::Handle<engine::GameObject> FinalPosition;
    engine::Handle<engine::GameObject> Canvas;  // the interface, shown when the opening ends

    static constexpr float kGlideRate = 0.8f;  // share of the way per second of frame time
    static constexpr float kOpeningSeconds = 7.0f;

    static void bind(engine::ClassBinder<CameraAnim>& b);
    void start() override;
    void update() override;
    void activeCam();
};

}  // namespace games::drawing
