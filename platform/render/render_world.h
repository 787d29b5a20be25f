#pragma once
// What the frame renderer reads: the enabled renderers of active objects, the open scene's
// lighting and the default materials. Also the subsystem that moves particles (after update)
// and lays trail points (after late update), so headless runs see the same state.
//
// Scene settings read here (other names belong to other subsystems):
//   settings {
//       lightDirection = (-0.3, -1, 0.5)   # the way the light travels
//       lightColor = #fff4e0
//       lightIntensity = 1
//       ambient = #5a6070                  # added to every lit surface
//       ambientSky = #8090a8               # ambient from above (default: ambient, a little brighter)
//       ambientGround = #504840            # ambient from below (default: ambient, a little darker)
//       rim = 0.3                          # light along the outline of lit objects, 0..1
//       shadows = true                     # opaque lit objects cast shadows from the light
//       shadowStrength = 0.75              # how much of the light a shadow takes, 0..1
//       shadowDistance = 30                # shadows are drawn this far from the camera
//       sky = "materials/sky.mat"          # drawn behind everything by the first camera
//   }

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace engine {

class Texture;

struct SceneLighting {
    Vec3 lightDirection = Vec3{-0.3f, -1.0f, 0.5f}.normalized();
    Color lightColor = Color::white();
    float lightIntensity = 1.0f;
    Color ambient{0.38f, 0.40f, 0.45f, 1};
    // Hemisphere ambient: surfaces facing up get ambientSky, facing down ambientGround. Unset,
    // they follow `ambient`.
    std::optional<Color> ambientSky, ambientGround;
    float rim = 0.3f;
    bool shadows = true;
    float shadowStrength = 0.75f;
    float shadowDistance = 30.0f;
    std::shared_ptr<Material> sky;

    Color skyAmbient() const { return ambientSky ? *ambientSky : ambient * 1.2f; }
    Color groundAmbient() const {
        return ambientGround ? *ambientGround : ambient * 0.7f;
    }  // shader "sky": _Color1 at the bottom, _Color2 at the top
};

class RenderWorld final : public Subsystem {
public:
    static constexpr int kOrder = 400;
    RenderWorld();

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    void add(Renderer& r);
    void remove(Renderer& r);

    SceneLighting lighting;
    const Material& defaultMaterial(RendererKind kind) const;

    void afterUpdate(Engine& engine) override;
    void afterLateUpdate(Engine& engine) override;
    void sceneOpened(Engine& engine, const std::vector<FieldAssign>& settings) override;

    // Applies settings as sceneOpened does; returns the errors ("file:line: name: message").
    std::vector<std::string> applySettings(Engine& engine, const std::vector<FieldAssign>& settings);

private:
    std::vector<Renderer*> renderers_;
    Material lit_;
    Material sprite_;
    Material particle_;
    std::shared_ptr<Texture> particleTexture_;
};

}  // namespace engine
