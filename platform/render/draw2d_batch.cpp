/*
 * Gathers quads into one vertex and index list and sends it as a single draw when something that
 * applies to the whole batch is about to change: the texture, compared by pointer, or the clip
 * rectangle. Shapes and glyphs both go through add(), which keeps painter's order between them.
 * The destructor draws what is still pending, so the object must go while its backend can still
 * draw.
 */
#include "platform/render/draw2d_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font_cache.h"

namespace engine {

// Maps pixel (0, 0) to (-1, -1) and (width, height) to (1, 1): at width 540, x = 270 gives 270 * 2
// / 540 - 1 = 0. Sizes below 1 count as 1, which avoids a division by zero.
Mat4 pixelProjection(float width, float height) {
    Mat4 m;
    m.at(0, 0) = 2.0f / std::max(1.0f, width);
    m.at(1, 1) = 2.0f / std::max(1.0f, height);
    m.at(2, 2) = -1.0f;
    m.at(0, 3) = -1.0f;
    m.at(1, 3) = -1.0f;
    return m;
}

BatchedDraw2D::BatchedDraw2D(CountingSink sink, FontCache& fonts, Vec2 screen) : sink_(sink), fonts_(fonts), screen_(screen) {}

BatchedDraw2D::~BatchedDraw2D() {
    flush();
    // A clip left open by a pass must not carry over to later drawing on the same backend.
    if (!clips_.empty()) sink_.backend.setClip(nullptr);
}

void BatchedDraw2D::flush() {
    if (!indices_.empty())
        sink_.triangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()),
                        texture_, false);
    vertices_.clear();
    indices_.clear();
}

void BatchedDraw2D::add(const Vec2 corners[4], const Vec4& uv, const Color& color, const Texture* texture) {
    if (texture != texture_) {
        // The pending vertices belong to the old texture, so they are drawn before texture_
        // changes.
        flush();
        texture_ = texture;
    }
    // Limits the size of one draw. Checking between quads keeps a quad's vertices and indices in
    // the same batch.
    if (vertices_.size() > 60000) flush();
    auto base = static_cast<std::uint32_t>(vertices_.size());
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({{corners[i].x, corners[i].y, 0}, uvs[i], color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void BatchedDraw2D::quad(const Quad2D& q) {
    if (q.color.a <= 0) return;
    // Corners relative to the pivot, which makes the pivot the centre of the rotation below. A 100
    // x 40 quad with pivot (0.5, 0.5) spans -50..50 and -20..20.
    const float x0 = -q.pivot.x * q.size.x, y0 = -q.pivot.y * q.size.y;
    const float x1 = x0 + q.size.x, y1 = y0 + q.size.y;
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const float a = q.rotation * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {q.position.x + local[i].x * c - local[i].y * s, q.position.y + local[i].x * s + local[i].y * c};
    add(corners, q.uv, q.color, q.texture);
}

void BatchedDraw2D::text(std::string_view utf8, Vec2 lowerLeft, const TextStyle& style) {
    if (style.color.a <= 0) return;
    std::vector<FontCache::GlyphQuad> glyphs;
    fonts_.layout(utf8, lowerLeft, style, glyphs);
    // Glyphs of all fonts and sizes share this atlas, so neighbouring texts can join one batch;
    // their colour is in the vertices.
    const Texture* atlas = &fonts_.atlas();
    for (const auto& g : glyphs) {
        const Vec2 corners[4] = {{g.rect.x, g.rect.y},
                                 {g.rect.x + g.rect.width, g.rect.y},
                                 {g.rect.x + g.rect.width, g.rect.y + g.rect.height},
                                 {g.rect.x, g.rect.y + g.rect.height}};
        add(corners, g.uv, style.color, atlas);
    }
}

Vec2 BatchedDraw2D::measureText(std::string_view utf8, const TextStyle& style) { return fonts_.measure(utf8, style); }

void BatchedDraw2D::pushClip(const Rect2D& rect) {
    // Quads gathered so far were drawn under the previous clip and must go out before it changes.
    flush();
    Rect2D r = rect;
    if (!clips_.empty()) {
        // The top entry is already cut by all those below it, so intersecting with it alone is
        // enough. An x range of 0..100 inside 80..200 leaves 80..100; rectangles that do not meet
        // get size 0, not a negative one.
        const Rect2D& o = clips_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    applyClip();
}

void BatchedDraw2D::popClip() {
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void BatchedDraw2D::applyClip() { sink_.backend.setClip(clips_.empty() ? nullptr : &clips_.back()); }

}  // namespace engine
