/*
 * Raises the weight of blend shape 0 in a coroutine that keeps its own running total and sleeps
 * between steps.
 */
#include "games/squeeze/press_in.h"

#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace games::squeeze {

engine::Sequence pressInSteps(engine::Handle<engine::SkinnedMeshRenderer> mesh, engine::Handle<engine::BoxCollider> collider,
                              float step, float whileAtMost) {
    if (!mesh) co_return;
    float weight = mesh->getBlendShapeWeight(0);
    // The limit is tested before adding, so the last step may pass it: steps of 40 with a limit of
    // 100 give 40, 80, 120.
    while (weight <= whileAtMost && mesh) {
        weight += step;
        mesh->setBlendShapeWeight(0, weight);
        if (collider) collider->setEnabled(false);
        if (step <= 0) co_return;
        co_await engine::Seconds(kPressStepSeconds);
    }
}

}  // namespace games::squeeze
