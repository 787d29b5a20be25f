#pragma once
// The loose end of a rope, pushed about by the shared pointer offset at every physics step.

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace games::rope {

class RopePointerOffset;

class RopeEnd : public engine::Component {
public:
    static constexpr float kPush = 4;

    engine::Handle<engine::Rigidbody> _rigidBody;  // the object's body, taken on the first frame

    static void bind(engine::ClassBinder<RopeEnd>& b);
    void start() override;
    void fixedUpdate() override;

private:
    engine::Handle<RopePointerOffset> offset_;
};

}  // namespace games::rope
