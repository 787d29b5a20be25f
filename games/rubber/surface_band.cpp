#include "games/rubber/surface_band.h"

#include <algorithm>

#include "games/rubber/band_loop.h"
#include "platform/render/mesh_renderer.h"

namespace games::rubber {

using engine::Mat4;
using engine::Vec3;

namespace {

float component(const Vec3& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

// Which of its siblings a band is: bands next to each other lie at slightly different heights,
// so where two cross one shows over the other instead of both flickering through.
int siblingIndex(const engine::Transform& t) {
    const engine::Transform* parent = t.parent();
    if (!parent) return 0;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i) == &t) return i;
    return 0;
}

}  // namespace

void SurfaceBand::start() {
    engine::MeshRenderer* drawn = gameObject().getComponent<engine::MeshRenderer>();
    engine::Transform* parent = transform().parent();
    engine::Transform* bodyAt = parent ? parent->find(kBodyName) : nullptr;
    const engine::MeshRenderer* body = bodyAt ? bodyAt->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
    if (!drawn || !drawn->mesh || !body || !body->mesh) return;

    // The placed shape's size in the world: its thinnest side is the band's width.
    const engine::Mesh::Bounds placed = drawn->mesh->bounds();
    const Vec3 size = scaleVec(placed.max - placed.min, transform().lossyScale());
    const int thin = size.x <= size.y && size.x <= size.z ? 0 : (size.y <= size.z ? 1 : 2);
    const int u = (thin + 1) % 3, v = (thin + 2) % 3;

    const Mat4 frameToWorld = Mat4::trs(transform().position(), transform().rotation(), Vec3::one());
    const Mat4 worldToFrame = frameToWorld.inverse();
    BandLoopShape shape;
    shape.bodyToFrame = worldToFrame * bodyAt->localToWorldMatrix();
    shape.thinAxis = thin;
    shape.reachU = component(size, u) * 0.65f;
    shape.reachV = component(size, v) * 0.65f;
    shape.halfWidth = component(size, thin) * 0.5f;
    shape.halfThickness = shape.halfWidth * kThicknessShare;
    shape.lift = shape.halfThickness * 0.3f * static_cast<float>(siblingIndex(transform()) % 3);
    std::optional<engine::Mesh> loop = buildBandLoop(*body->mesh, shape);
    if (!loop) return;

    // From the band's frame into its own (scaled) space; normals by the transpose of the way
    // back, so that drawing them through the band's scale gives the loop's true normals.
    const Mat4 frameToBand = transform().worldToLocalMatrix() * frameToWorld;
    const Mat4 bandToFrame = frameToBand.inverse();
    for (Vec3& p : loop->positions) p = frameToBand.transformPoint(p);
    for (Vec3& n : loop->normals) n = normalThrough(bandToFrame, n);
    loop->markChanged();
    drawn->mesh = std::make_shared<engine::Mesh>(std::move(*loop));
}

}  // namespace games::rubber
