#pragma once
// The pointer offset that the rope's end and the swaying camera share: it gathers the pointer's
// movement at every physics step, each axis held within [-2, 2], and keeps it when the pointer
// stops. There is one per run, made the first time a component asks for it.

#include "platform/core/engine.h"
#include "shell/singleton.h"

namespace games::rope {

class RopePointerOffset : public shell::Singleton<RopePointerOffset> {
public:
    static constexpr float kGain = 0.4f;
    static constexpr float kLimit = 2;

    engine::Vec2 offset;

    static void bind(engine::ClassBinder<RopePointerOffset>& b);
    void fixedUpdate() override;

    // One physics step of pointer movement ("Mouse X", "Mouse Y"): right adds to x, up takes
    // from y.
    void gather(float mouseX, float mouseY);
};

}  // namespace games::rope
