#pragma once
// A soft object pressed in by a tap: its blend shape 0 grows by `blendSpeed` every 0.05 s while
// it is 100 or less (30, 60, 90, 120 with the default) and it stays pressed for the rest of the
// scene. Tagged "Blend", it also answers with a heavy haptic impact.

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace engine {
class SkinnedMeshRenderer;
class BoxCollider;
}  // namespace engine

namespace games::squeeze {

class TolvekBrenn_BlendShapes : public engine::Component {
public:
    static constexpr const char* kPressTag = "Blend";
    static constexpr float kFullWeight = 100;

    engine::Handle<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Handle<engine::BoxCollider> skinnedMeshcollider;
    float blendSpeed = 30;
    // Kept for its place among the fields; no rule reads it, and scenes cannot set it.
    engine::Touch theTouch;

    static void bind(engine::ClassBinder<TolvekBrenn_BlendShapes>& b);

    void start() override;
    void onPointerDown() override;
};

}  // namespace games::squeeze
