#include "games/squeeze/tolvek_brenn_blend_shapes.h"

#include "games/squeeze/toy_feedback.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace games::squeeze {

void TolvekBrenn_BlendShapes::bind(engine::ClassBinder<TolvekBrenn_BlendShapes>& b) {
    b.field("skinnedMeshRenderer", &TolvekBrenn_BlendShapes::skinnedMeshRenderer)
        .field("skinnedMeshcollider", &TolvekBrenn_BlendShapes::skinnedMeshcollider)
        .field("blendSpeed", &TolvekBrenn_BlendShapes::blendSpeed);
}

void TolvekBrenn_BlendShapes::start() {
    skinnedMeshRenderer = getComponent<engine::SkinnedMeshRenderer>();
    skinnedMeshcollider = getComponent<engine::BoxCollider>();
}

void TolvekBrenn_BlendShapes::onPointerDown() {
    startSequence(pressIn());
    if (!gameObject().compareTag(kPressTag)) return;
    if (skinnedMeshcollider) skinnedMeshcollider->setEnabled(false);
    heavyImpact(*this);
}

engine::Sequence TolvekBrenn_BlendShapes::pressIn() {
    // A speed of 0 or less would never get past 100: one step and no more.
    float weight = skinnedMeshRenderer ? skinnedMeshRenderer->getBlendShapeWeight(0) : kFullWeight + 1;
    while (weight <= kFullWeight) {
        weight += blendSpeed;
        skinnedMeshRenderer->setBlendShapeWeight(0, weight);
        if (skinnedMeshcollider) skinnedMeshcollider->setEnabled(false);
        if (blendSpeed <= 0) break;
        co_await engine::Seconds(kStepSeconds);
    }
}

}  // namespace games::squeeze
