#pragma once
// How a bubble or a soft object is pressed in: starting from its blend shape 0, the weight grows
// by `step` every 0.05 s while it is at most `whileAtMost`, and every step switches the object's
// collider off. Run by the pressed object's component (startSequence), so it ends with it.

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace engine {
class SkinnedMeshRenderer;
class BoxCollider;
}  // namespace engine

namespace games::squeeze {

inline constexpr float kPressStepSeconds = 0.05f;

// A step of 0 or less takes one step and stops (it would never get past the limit).
engine::Sequence pressInSteps(engine::Handle<engine::SkinnedMeshRenderer> mesh, engine::Handle<engine::BoxCollider> collider,
                              float step, float whileAtMost);

}  // namespace games::squeeze
