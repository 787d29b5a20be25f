#include "games/rubber/rubber_band.h"

#include "platform/packages/bones/tail_animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace games::rubber {

void RubberBand::bind(engine::ClassBinder<RubberBand>& b) {
    b.field("rb", &RubberBand::rb)
        .field("tailAnimator", &RubberBand::tailAnimator)
        .field("skinnedMeshRenderer", &RubberBand::skinnedMeshRenderer)
        .field("mycolor", &RubberBand::mycolor);
}

void RubberBand::paint(const engine::Color& color) {
    mycolor = color;
    engine::SkinnedMeshRenderer* body = skinnedMeshRenderer.get();
    if (!body) return;
    body->material().setColor(color);
    const std::shared_ptr<engine::Material> own = body->sharedMaterial();
    for (engine::MeshRenderer* strand : gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
        strand->setSharedMaterial(own);
}

}  // namespace games::rubber
