/*
 * Finds the bubble's own mesh and collider at the start and hands them to the shared
 * pressInSteps() sequence on each press.
 */
#include "games/squeeze/pop_blendshape_tolvek.h"

#include "games/squeeze/press_in.h"
#include "games/squeeze/rotate_main_object_tolvek.h"
#include "games/squeeze/toy_feedback.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace games::squeeze {

void PopBlendshape_Tolvek::bind(engine::ClassBinder<PopBlendshape_Tolvek>& b) {
    b.field("skinnedMesh", &PopBlendshape_Tolvek::skinnedMesh)
        .doc("the bubble's mesh, pressed in by its blend shape 0")
        .field("skinnedMeshcollider", &PopBlendshape_Tolvek::skinnedMeshcollider)
        .doc("the bubble's collider, off while it is pressed in");
}

void PopBlendshape_Tolvek::start() {
    // Replaces anything the scene data put in these two fields.
    skinnedMesh = getComponent<engine::SkinnedMeshRenderer>();
    skinnedMeshcollider = getComponent<engine::BoxCollider>();
}

void PopBlendshape_Tolvek::onPointerDown() {
    startSequence(pressInSteps(skinnedMesh, skinnedMeshcollider, kStep, kPressedAbove));
    // The sinking has already been started for an object with any tag; only tagged bubbles go on
    // to the collider, haptic and sound.
    if (!gameObject().compareTag(kBubbleTag)) return;
    if (skinnedMeshcollider) skinnedMeshcollider->setEnabled(false);
    lightImpact(*this);
    // Without a board, or without its audio source, the bubble still sinks but makes no sound.
    if (RotateMainObject_Tolvek* board = RotateMainObject_Tolvek::instance.get())
        if (board->audioSource) board->audioSource->play();
}

}  // namespace games::squeeze
