#pragma once
// The drawing interface the frame renderer talks to. The GLES3 backend draws; the null backend
// (headless runs) takes the same calls and draws nothing, so the counts of draw calls and
// triangles are the same with and without a window.

#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/draw2d.h"
#include "platform/services/picture.h"

namespace engine {

class Mesh;
class Material;
class Texture;
struct SceneLighting;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int cameras = 0;
    int objects = 0;          // renderers drawn (an instanced call draws several)
    int shadowDrawCalls = 0;  // of drawCalls, those of the shadow pass
};

struct ViewSetup {
    Mat4 view;
    Mat4 projection;
    Vec3 cameraPosition;
    int x = 0, y = 0, width = 0, height = 0;  // viewport in pixels, from the lower left
    // Lit surfaces read the shadow map drawn by the last shadow pass through this matrix.
    bool shadows = false;
    Mat4 lightViewProjection;
};

struct MeshInstance {
    Mat4 model;
    Color color;  // the material's _Color for this copy
};

struct DynamicVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame(int width, int height) = 0;
    // Sets the viewport and matrices for the calls that follow.
    virtual void beginView(const ViewSetup& view, const SceneLighting& lighting) = 0;
    // Clears the viewport.
    virtual void clear(bool color, const Color& background, bool depth) = 0;
    // One call: `count` copies of the mesh, each with its own matrix and colour. Transparent
    // materials blend and leave the depth buffer alone.
    virtual void drawMeshes(const Mesh& mesh, const Material& material, const MeshInstance* instances, int count) = 0;
    // Blended triangles of ready-made vertices (sprites, trails, particles, 2D), textured (null:
    // white) and tinted per vertex.
    virtual void drawTriangles(const DynamicVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
                               const Texture* texture, bool depthTest) = 0;
    // The shadow pass, before the view that reads it: depth of the casters seen from the light.
    virtual void beginShadowPass(const Mat4& lightViewProjection) = 0;
    virtual void drawShadowCasters(const Mesh& mesh, const MeshInstance* instances, int count) = 0;
    virtual void endShadowPass() = 0;
    // Limits drawing to a rectangle of pixels; null lifts the limit.
    virtual void setClip(const Rect2D* clip) = 0;
    virtual void endFrame() = 0;
    // The pixels of the last finished frame, rows top first. False when there are none.
    virtual bool readPixels(Image& out) = 0;
};

class NullBackend final : public RenderBackend {
public:
    void beginFrame(int, int) override {}
    void beginView(const ViewSetup&, const SceneLighting&) override {}
    void clear(bool, const Color&, bool) override {}
    void drawMeshes(const Mesh&, const Material&, const MeshInstance*, int) override {}
    void drawTriangles(const DynamicVertex*, int, const std::uint32_t*, int, const Texture*, bool) override {}
    void beginShadowPass(const Mat4&) override {}
    void drawShadowCasters(const Mesh&, const MeshInstance*, int) override {}
    void endShadowPass() override {}
    void setClip(const Rect2D*) override {}
    void endFrame() override {}
    bool readPixels(Image&) override { return false; }
};

// Forwards draw calls to a backend and counts them.
struct CountingSink {
    RenderBackend& backend;
    RenderStats& stats;
    void meshes(const Mesh& mesh, const Material& material, const MeshInstance* instances, int count);
    void shadowCasters(const Mesh& mesh, const MeshInstance* instances, int count);
    void triangles(const DynamicVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
                   const Texture* texture, bool depthTest);
};

}  // namespace engine
