/*
 * Passes each draw call on to the backend and adds it to the frame's stats, so the counts come
 * from the caller's arguments and not from what the backend draws. Empty calls are dropped before
 * either happens.
 */
#include "platform/render/render_backend.h"

#include "platform/render/mesh.h"

namespace engine {

void CountingSink::meshes(const Mesh& mesh, const Material& material, const MeshInstance* instances, int count) {
    if (count <= 0) return;
    backend.drawMeshes(mesh, material, instances, count);
    ++stats.drawCalls;
    // Every copy counts: 5 instances of a 12-triangle mesh add 1 draw call and 60 triangles.
    stats.triangles += static_cast<int>(mesh.triangleCount()) * count;
}

void CountingSink::shadowCasters(const Mesh& mesh, const MeshInstance* instances, int count) {
    if (count <= 0) return;
    backend.drawShadowCasters(mesh, instances, count);
    ++stats.drawCalls;
    ++stats.shadowDrawCalls;
    stats.triangles += static_cast<int>(mesh.triangleCount()) * count;
}

void CountingSink::triangles(const DynamicVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
                             const Texture* texture, bool depthTest) {
    if (indexCount <= 0) return;
    backend.drawTriangles(vertices, vertexCount, indices, indexCount, texture, depthTest);
    ++stats.drawCalls;
    stats.triangles += indexCount / 3;
}

}  // namespace engine
