#pragma once
// A mesh with blend shapes, deformed on the CPU by the blend-shape weights:
//   SkinnedMeshRenderer { mesh = "meshes/blob.obj"  blendShapeWeights = [40, 0] }
// Weights usually run 0..100 (100 is the whole shape); larger and negative values are kept
// and extrapolate.

#include <memory>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    static void bind(ClassBinder<SkinnedMeshRenderer>& b) {
        bindRenderer(b);
        b.field("mesh", &SkinnedMeshRenderer::mesh_)
            .doc("the skinned mesh drawn")
            .field("blendShapeWeights", &SkinnedMeshRenderer::weights_)
            .unit("0 to 100")
            .doc("weight of each blend shape, in the mesh's order (usually 0 to 100; other values are kept)");
    }
    RendererKind kind() const override { return RendererKind::SkinnedMesh; }

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);

    // 0 for an index without a weight; an index outside the mesh's shapes logs an error.
    float getBlendShapeWeight(int index) const;
    void setBlendShapeWeight(int index, float weight);
    int blendShapeCount() const { return mesh_ ? mesh_->blendShapeCount() : 0; }

    // The mesh as deformed by the current weights (the shared mesh itself when no weight is
    // set). Recomputed only after a weight or the mesh changed.
    const Mesh* deformedMesh() const;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
    mutable Mesh deformed_;
    mutable std::vector<float> deformedWeights_;
    mutable std::uint64_t deformedFrom_ = 0;
    mutable unsigned deformedVersion_ = 0;
    mutable bool deformedValid_ = false;
};

}  // namespace engine
