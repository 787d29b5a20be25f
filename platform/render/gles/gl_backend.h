#pragma once
// The OpenGL ES 3.0 backend. Needs a current context; uploads meshes and textures on first use
// (and again after they change) and lets go of the ones not drawn for a while.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/render_backend.h"
#include "platform/render/render_world.h"

namespace engine {

class GlBackend final : public RenderBackend {
public:
    // Null with `error` when the context cannot run our shaders.
    static std::unique_ptr<GlBackend> create(std::string& error);
    ~GlBackend() override;

    void beginFrame(int width, int height) override;
    void beginView(const ViewSetup& view, const SceneLighting& lighting) override;
    void clear(bool color, const Color& background, bool depth) override;
    void drawMeshes(const Mesh& mesh, const Material& material, const MeshInstance* instances, int count) override;
    void drawTriangles(const DynamicVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
                       const Texture* texture, bool depthTest) override;
    void beginShadowPass(const Mat4& lightViewProjection) override;
    void drawShadowCasters(const Mesh& mesh, const MeshInstance* instances, int count) override;
    void endShadowPass() override;
    void setClip(const Rect2D* clip) override;
    void endFrame() override;
    bool readPixels(Image& out) override;

    std::string rendererName() const;

    // Texels along each side of the square shadow map.
    static constexpr int kShadowMapSize = 1024;

private:
    GlBackend() = default;
    bool init(std::string& error);
    bool initShadowMap(std::string& error);
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        unsigned version = 0;
        GLsizei indexCount = 0;
        int lastUsed = 0;
    };
    struct GpuTexture {
        GLuint name = 0;
        unsigned version = 0;
        int lastUsed = 0;
        // Rows of the pixels sent so far; below the height while a streamed texture goes up.
        int rowsUploaded = 0;
    };
    GpuMesh& upload(const Mesh& mesh);
    void drawInstanced(const GpuMesh& mesh, const MeshInstance* instances, int count);
    // The texture's name, uploading what the frame's budget allows; 0 while a streamed texture
    // is not whole yet (its draw is skipped).
    GLuint bindTexture(const Texture* texture);
    void applySampling(const Texture& texture, bool mips);
    void applyScissor();
    void evictUnused();

    GLuint meshProgram_ = 0, flatProgram_ = 0, depthProgram_ = 0;
    struct MeshUniforms {
        GLint viewProjection, mode, texture, lightDirection, lightColor, ambientSky, ambientGround, rim, cameraPosition,
            glossiness, specular, colorLow, colorHigh, colorX, colorY, hasColorXY, heightRange, color1, color2, viewport,
            lightViewProjection, shadowNormalOffset, shadowMap, shadowOn, shadowTexel, shadowStrength;
    } mu_{};
    GLint depthLightViewProjection_ = -1;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    GLint target_ = 0;  // the framebuffer the frame goes to
    GLint flatViewProjection_ = -1, flatTexture_ = -1;
    GLuint instanceBuffer_ = 0;
    GLuint flatVao_ = 0, flatVertices_ = 0, flatIndices_ = 0;
    GLuint white_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    int frame_ = 0;
    int width_ = 0, height_ = 0;
    ViewSetup view_;
    Mat4 viewProjection_;
    SceneLighting lighting_;
    bool clipOn_ = false;
    Rect2D clip_;
    std::vector<float> scratch_;
    // What is left this frame of the upload budget of streamed textures.
    std::size_t streamBudget_ = 0;
};

}  // namespace engine
