/*
 * Adds weighted blend-shape deltas to a copy of the shared mesh and keeps the result until
 * something it depends on changes. The setters only store state. The work happens in
 * deformedMesh(), which compares the mesh's id and version and the weights with those of the last
 * build.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/log.h"

namespace engine {

void SkinnedMeshRenderer::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    deformedValid_ = false;
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(weights_.size())) return 0;
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        logError(gameObject().path(), ": SkinnedMeshRenderer: blend shape index ", index, " out of range (the mesh has ",
                 blendShapeCount(), ")");
        return;
    }
    // Grows only as far as needed, with zeros in the gap: setting index 2 on an empty list gives
    // [0, 0, weight].
    if (static_cast<int>(weights_.size()) <= index) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

const Mesh* SkinnedMeshRenderer::deformedMesh() const {
    if (!mesh_) return nullptr;
    const int shapes = mesh_->blendShapeCount();
    bool any = false;
    // The weight list may be shorter or longer than the mesh's shapes; missing weights count as 0
    // and surplus ones are ignored.
    for (int i = 0; i < shapes && i < static_cast<int>(weights_.size()); ++i) any = any || weights_[static_cast<size_t>(i)] != 0;
    if (!any) return mesh_.get();
    // Weights are compared by value, so a change that bypassed the setter is noticed too.
    if (deformedValid_ && deformedFrom_ == mesh_->id() && deformedVersion_ == mesh_->version() && deformedWeights_ == weights_)
        return &deformed_;

    const Mesh& base = *mesh_;
    if (!deformedValid_ || deformedFrom_ != base.id() || deformed_.indices.size() != base.indices.size()) {
        deformed_.indices = base.indices;
        deformed_.uvs = base.uvs;
        deformed_.name = base.name + " (deformed)";
    }
    // Starts again from the base, otherwise each rebuild would add its deltas on top of the last.
    deformed_.positions = base.positions;
    deformed_.normals = base.normals;
    bool normalsMoved = false;
    for (int i = 0; i < shapes && i < static_cast<int>(weights_.size()); ++i) {
        // A weight of 40 adds 0.4 of each delta; -50 subtracts half.
        float w = weights_[static_cast<size_t>(i)] / 100.0f;
        if (w == 0) continue;
        const BlendShape& s = base.blendShapes[static_cast<size_t>(i)];
        if (s.deltaPositions.size() != deformed_.positions.size()) continue;
        for (size_t v = 0; v < deformed_.positions.size(); ++v) deformed_.positions[v] += s.deltaPositions[v] * w;
        if (s.deltaNormals.size() == deformed_.normals.size()) {
            for (size_t v = 0; v < deformed_.normals.size(); ++v) deformed_.normals[v] += s.deltaNormals[v] * w;
            normalsMoved = true;
        }
    }
    // Adding deltas changes a normal's length, so it is brought back to 1.
    if (normalsMoved)
        for (Vec3& n : deformed_.normals) n = n.normalized();
    deformed_.markChanged();
    deformedWeights_ = weights_;
    deformedFrom_ = base.id();
    deformedVersion_ = base.version();
    deformedValid_ = true;
    return &deformed_;
}

}  // namespace engine
