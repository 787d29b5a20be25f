#pragma once
// The Draw2D the frame renderer hands to the overlay passes: quads and glyphs become vertex
// batches, one draw call per run of the same texture.

#include <vector>

#include "platform/render/draw2d.h"
#include "platform/render/render_backend.h"

namespace engine {

class FontCache;

class BatchedDraw2D final : public Draw2D {
public:
    BatchedDraw2D(CountingSink sink, FontCache& fonts, Vec2 screen);
    ~BatchedDraw2D() override;

    Vec2 screenSize() const override { return screen_; }
    void quad(const Quad2D& q) override;
    void text(std::string_view utf8, Vec2 lowerLeft, const TextStyle& style) override;
    Vec2 measureText(std::string_view utf8, const TextStyle& style) override;
    void pushClip(const Rect2D& rect) override;
    void popClip() override;
    // Draws what is batched.
    void flush();

private:
    void add(const Vec2 corners[4], const Vec4& uv, const Color& color, const Texture* texture);
    void applyClip();

    CountingSink sink_;
    FontCache& fonts_;
    Vec2 screen_;
    const Texture* texture_ = nullptr;
    std::vector<DynamicVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Rect2D> clips_;
};

// Orthographic projection of pixels (origin lower left) onto a width x height target.
Mat4 pixelProjection(float width, float height);

}  // namespace engine
