#pragma once
// Draws a frame: every enabled camera of an active object in order of depth (the first clears
// to its background colour and draws the scene's sky; later full-screen cameras draw over it),
// then the 2D overlay passes.
//
// Per camera: opaque meshes first, grouped by mesh and material so that equal objects go in one
// instanced call (a material's _Color travels with each copy, so renderers with their own
// coloured copies still group); then everything blended (transparent meshes, sprites, trails,
// particles) by sorting order and from far to near, with runs of the same picture in one call.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_backend.h"

namespace engine {

class Camera;
class RenderWorld;
class Overlay2D;

class SceneRenderer {
public:
    // Instances per instanced call at most.
    static constexpr int kMaxInstances = 1024;

    explicit SceneRenderer(Engine& engine);
    ~SceneRenderer();

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* backend() const { return backend_.get(); }

    // Draws one frame into a target of engine.screen() size; returns its counts.
    const RenderStats& drawFrame();
    const RenderStats& lastStats() const { return stats_; }

private:
    struct Blended;
    void drawCamera(const Camera& camera, bool first, CountingSink& sink);

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_;
    // Scratch buffers kept between frames.
    std::vector<DynamicVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<MeshInstance> instances_;
};

}  // namespace engine
