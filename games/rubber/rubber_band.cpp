/*
 * Exposes a loose band's parts to scene files and paints it. Colouring goes through one material,
 * which the band's main renderer and its strands end up sharing.
 */
#include "games/rubber/rubber_band.h"

#include "platform/packages/bones/tail_animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace games::rubber {

void RubberBand::bind(engine::ClassBinder<RubberBand>& b) {
    b.field("rb", &RubberBand::rb)
        .doc("the band's body, made dynamic at launch")
        .field("tailAnimator", &RubberBand::tailAnimator)
        .doc("the bone chain that swings while the band flies")
        .field("skinnedMeshRenderer", &RubberBand::skinnedMeshRenderer)
        .doc("the renderer that draws the band")
        .field("mycolor", &RubberBand::mycolor)
        .doc("the band's colour, given at launch");
}

void RubberBand::paint(const engine::Color& color) {
    mycolor = color;
    engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.get();
    // The colour is already kept in mycolor when no renderer is set; only the drawing is skipped.
    if (!body) return;
    body->material().setColor(color);
    // Read only after the colour is set through material(), so the strands receive the material
    // just painted.
    const std::shared_ptr<engine::Material> own = body->sharedMaterial();
    for (engine::MeshRenderer* strand : gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
        strand->setSharedMaterial(own);
}

}  // namespace games::rubber
