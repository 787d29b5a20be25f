#pragma once
// The base of every component that draws: its material (shared, or its own copy), its sorting
// order among blended things, and its world matrix. Enabled renderers of active objects are
// listed in the engine's RenderWorld, which is what the frame renderer reads.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/render/material.h"

namespace engine {

class RenderWorld;

enum class RendererKind { Mesh, SkinnedMesh, Sprite, Trail, Particles };

class Renderer : public Component {
public:
    // Blended things (sprites, trails, particles, transparent materials) draw in rising order;
    // equal orders draw far to near.
    int sortingOrder = 0;

    virtual RendererKind kind() const = 0;

    // The material as assigned (or this renderer's own copy once material() made one). Null
    // means the default material of the kind.
    std::shared_ptr<Material> sharedMaterial() const { return material_; }
    // Assigns a (shared) material; any copy made by material() is let go.
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one (or of the default) made on the
    // first call, so that changing it changes this renderer only.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }
    // What is drawn with: the material, else the default of the kind.
    const Material& drawMaterial() const;

    Mat4 worldMatrix() const;

    void onEnable() override;
    void onDisable() override;

protected:
    template <class T>
    static void bindRenderer(ClassBinder<T>& b) {
        b.field("material", &Renderer::material_)
            .doc("the material the renderer draws with")
            .field("sortingOrder", &Renderer::sortingOrder)
            .doc(
                "blended things (sprites, trails, particles, transparent materials) draw in rising order; equal orders draw far "
                "to near");
    }
    RenderWorld* world() const { return world_; }

    std::shared_ptr<Material> material_;

private:
    friend class RenderWorld;
    RenderWorld* world_ = nullptr;
    int renderSlot_ = -1;
    bool ownsMaterial_ = false;
};

}  // namespace engine
