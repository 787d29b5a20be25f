#pragma once
// Draws a frame: every enabled camera of an active object in order of depth (the first clears
// to its background colour and draws the scene's sky; later full-screen cameras draw over it),
// then the 2D overlay passes.
//
// Per camera, in stages:
//   1. collect: the renderers with something to draw, opaque meshes grouped by mesh and material
//      so that equal objects go in one instanced call (a material's _Color travels with each copy,
//      so renderers with their own coloured copies still group), blended things listed apart;
//   2. shadows: the casters' depth from the light, into the shadow map the lit shaders read;
//   3. clear and sky;
//   4. opaque groups, one instanced call each;
//   5. blended things (transparent meshes, sprites, trails, particles) by sorting order and from
//      far to near, with runs of the same picture in one call.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/dynamic_geometry.h"
#include "platform/render/render_backend.h"
#include "platform/render/shadow_frustum.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderWorld;
struct SceneLighting;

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
    struct OpaqueGroup {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        bool castsShadows = false;
        std::vector<MeshInstance> instances;
    };
    struct Blended {
        int order;
        float depth;
        int seq;
        Renderer* renderer;
        const Mesh* mesh;  // meshes only
        const Material* material;
        std::uint64_t key;       // what must match to share a call
        const Texture* texture;  // dynamic items only
    };
    struct PairHash {
        size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& p) const {
            return std::hash<std::uint64_t>{}(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };
    struct CameraView {
        ViewSetup view;
        Billboarding facing;
        bool fullScreen = true;
    };

    void drawCamera(const Camera& camera, bool first, CountingSink& sink);
    CameraView viewOf(const Camera& camera) const;
    void collect(const RenderWorld& world, const CameraView& camera, const SceneLighting& lighting);
    bool drawShadows(const Camera& camera, const SceneLighting& lighting, CountingSink& sink, Mat4& lightViewProjection);
    void clearView(const Camera& camera, const CameraView& view, bool first, const SceneLighting& lighting, CountingSink& sink);
    void drawOpaque(CountingSink& sink);
    void drawBlended(const CameraView& camera, CountingSink& sink);
    void drawOverlays(int width, int height, const SceneLighting& lighting, CountingSink& sink);

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_;
    // Kept between frames so that a steady scene allocates nothing.
    std::vector<OpaqueGroup> groups_;
    size_t groupCount_ = 0;
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, size_t, PairHash> groupIndex_;
    std::vector<Blended> blended_;
    Mat4 lightView_;
    Box3 casters_;  // light space
    DynamicBatch batch_;
    std::vector<MeshInstance> instances_;
};

}  // namespace engine
