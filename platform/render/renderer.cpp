/*
 * Ties a renderer to its material and to the RenderWorld that lists it. Enabling looks the world
 * up and joins its list; disabling leaves the list and drops the pointer.
 */
#include "platform/render/renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_world.h"

namespace engine {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        // Copies what is drawn now, the default included, before material_ is replaced. Later
        // calls return this same copy until setSharedMaterial clears the flag.
        auto copy = std::make_shared<Material>(drawMaterial());
        copy->name += " (Instance)";
        material_ = std::move(copy);
        ownsMaterial_ = true;
    }
    return *material_;
}

const Material& Renderer::drawMaterial() const {
    if (material_) return *material_;
    // While disabled there is no world_, so the engine is asked instead.
    if (RenderWorld* w = world_ ? world_ : engine().service<RenderWorld>()) return w->defaultMaterial(kind());
    static const Material fallback;  // no render world installed (bare tests): a plain lit white
    return fallback;
}

Mat4 Renderer::worldMatrix() const { return transform().localToWorldMatrix(); }

void Renderer::onEnable() {
    world_ = engine().service<RenderWorld>();
    if (world_) world_->add(*this);
}

void Renderer::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace engine
