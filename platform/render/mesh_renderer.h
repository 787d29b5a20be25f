#pragma once
// Draws a mesh with a material at the object's transform. The mesh is a field of the renderer
// (there is no separate mesh filter):  MeshRenderer { mesh = "sphere"  material = "materials/red.mat" }

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    static void bind(ClassBinder<MeshRenderer>& b) {
        bindRenderer(b);
        b.field("mesh", &MeshRenderer::mesh)
            .doc("the mesh drawn, a built-in name (cube, sphere, ...) or an .obj file; there is no separate mesh filter");
    }
    RendererKind kind() const override { return RendererKind::Mesh; }
};

}  // namespace engine
