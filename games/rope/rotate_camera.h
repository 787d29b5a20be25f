#pragma once
// A camera that keeps `distance` behind its target and sways with the shared pointer offset:
// the offset's y tilts it, its x rolls it.

#include "platform/core/engine.h"

namespace games::rope {

class RopePointerOffset;

class RotateCamera : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    float distance = 5;
    engine::Vec2 _startPosition;  // (yaw, pitch) of the camera's own rotation on its first frame, degrees

    static void bind(engine::ClassBinder<RotateCamera>& b);
    void start() override;
    void lateUpdate() override;

private:
    engine::Handle<RopePointerOffset> offset_;
};

}  // namespace games::rope
