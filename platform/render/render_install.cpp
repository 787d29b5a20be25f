/*
 * Wires the render layer into an engine. Component classes go into the global class registry,
 * while loaders, services and subsystems go into the one engine given. RenderWorld and BackButton
 * are both service and subsystem, so each is added as a service first and the reference that
 * returns is then registered with its order.
 */
#include "platform/render/render_install.h"

#include "platform/render/back_button.h"
#include "platform/render/draw2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace engine {

void registerRenderComponents() {
    ClassRegistry& r = ClassRegistry::global();
    // A second call stops here: the first name being present means the others were added with it.
    if (r.find("MeshRenderer")) return;
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<TrailRenderer>("TrailRenderer");
    r.add<ParticleSystem>("ParticleSystem");
}

void installRender(Engine& engine, bool headless) {
    Assets& assets = engine.assets();
    assets.addLoader<Material>(loadMaterialAsset);
    assets.addLoader<Texture>(loadTextureAsset);
    assets.addLoader<Mesh>(loadMeshAsset);
    assets.addLoader<Sprite>(loadSpriteAsset);

    auto& world = engine.addService(std::make_unique<RenderWorld>());
    engine.addSubsystem(&world, RenderWorld::kOrder);
    engine.addService(std::make_unique<Overlay2D>());
    auto& renderer = engine.addService(std::make_unique<SceneRenderer>(engine));
    // Until a backend is set, drawFrame returns zeroed stats and draws nothing.
    if (headless) renderer.setBackend(std::make_unique<NullBackend>());
    auto& back = engine.addService(std::make_unique<BackButton>());
    engine.addSubsystem(&back, BackButton::kOrder);
}

}  // namespace engine
