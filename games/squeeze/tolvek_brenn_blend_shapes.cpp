/*
 * Presses a soft object in when it is touched. The mesh and collider are looked up once in start,
 * and each pointer press hands both to the shared pressInSteps sequence; the tag only decides on
 * the haptic answer and an immediate collider switch-off.
 */
#include "games/squeeze/tolvek_brenn_blend_shapes.h"

#include "games/squeeze/press_in.h"
#include "games/squeeze/toy_feedback.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace games::squeeze {

void TolvekBrenn_BlendShapes::bind(engine::ClassBinder<TolvekBrenn_BlendShapes>& b) {
    b.field("skinnedMeshRenderer", &TolvekBrenn_BlendShapes::skinnedMeshRenderer)
        .doc("the soft object's mesh, pressed in by its blend shape 0")
        .field("skinnedMeshcollider", &TolvekBrenn_BlendShapes::skinnedMeshcollider)
        .doc("the object's collider, off while it is pressed in")
        .field("blendSpeed", &TolvekBrenn_BlendShapes::blendSpeed)
        .doc("blend weight added every 0.05 s while the object is pressed");
}

void TolvekBrenn_BlendShapes::start() {
    // Replaces anything set in these two fields beforehand with what this object carries.
    skinnedMeshRenderer = getComponent<engine::SkinnedMeshRenderer>();
    skinnedMeshcollider = getComponent<engine::BoxCollider>();
}

void TolvekBrenn_BlendShapes::onPointerDown() {
    // Without a mesh the sequence ends before it touches the collider, so an untagged object then
    // keeps its collider as it was.
    startSequence(pressInSteps(skinnedMeshRenderer, skinnedMeshcollider, blendSpeed, kFullWeight));
    if (!gameObject().compareTag(kPressTag)) return;
    if (skinnedMeshcollider) skinnedMeshcollider->setEnabled(false);
    heavyImpact(*this);
}

}  // namespace games::squeeze
