#pragma once
// A small RGBA canvas for drawing the game's pictures in code: shapes are signed distance
// functions (negative inside, in pixels) filled with one pixel of smoothing at the edge.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/services/picture.h"

namespace assetgen {

using engine::Color;
using engine::Vec2;

// Distance from p to a rounded rectangle centred at c with half size h and corner radius r.
inline float roundedBox(Vec2 p, Vec2 c, Vec2 h, float r) {
    float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float circle(Vec2 p, Vec2 c, float r) { return engine::distance(p, c) - r; }

// A five-pointed star: outer radius ro, inner radius ri, one point straight up.
inline float star(Vec2 p, Vec2 c, float ro, float ri) {
    // Distance to the star polygon, by its ten edges; the sign from an even-odd test.
    Vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        float r = i % 2 == 0 ? ro : ri;
        pts[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
    }
    float d = 1e9f;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        Vec2 a = pts[j], b = pts[i];
        Vec2 ab = b - a, ap = p - a;
        float t = engine::clamp01(engine::dot(ap, ab) / engine::dot(ab, ab));
        d = std::min(d, engine::distance(p, a + ab * t));
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside ? -d : d;
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Color{1, 1, 1, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints `color(p)` over every pixel, with coverage from the distance `sdf(p)`. p is the
    // pixel centre, y up from the lower edge.
    void fill(const std::function<float(Vec2)>& sdf, const std::function<Color(Vec2)>& color) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                float cover = engine::clamp01(0.5f - sdf(p));
                if (cover <= 0) continue;
                blend(x, y, color(p), cover);
            }
    }
    void fill(const std::function<float(Vec2)>& sdf, Color c) {
        fill(sdf, [c](Vec2) { return c; });
    }

    // Rows top first, as PNG files and decoded pictures have them.
    engine::Image image() const {
        engine::Image img;
        img.width = w_;
        img.height = h_;
        img.rgba.resize(static_cast<size_t>(w_ * h_) * 4);
        auto byte = [](float v) { return static_cast<std::uint8_t>(engine::clamp01(v) * 255.0f + 0.5f); };
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Color& c = px_[static_cast<size_t>(y * w_ + x)];
                size_t o = (static_cast<size_t>(h_ - 1 - y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
                img.rgba[o] = byte(c.r);
                img.rgba[o + 1] = byte(c.g);
                img.rgba[o + 2] = byte(c.b);
                img.rgba[o + 3] = byte(c.a);
            }
        return img;
    }

private:
    // Straight-alpha "over".
    void blend(int x, int y, Color src, float cover) {
        Color& dst = px_[static_cast<size_t>(y * w_ + x)];
        float sa = src.a * cover;
        float oa = sa + dst.a * (1 - sa);
        if (oa <= 0) return;
        auto mixc = [&](float s, float d) { return (s * sa + d * dst.a * (1 - sa)) / oa; };
        dst = {mixc(src.r, dst.r), mixc(src.g, dst.g), mixc(src.b, dst.b), oa};
    }

    int w_, h_;
    std::vector<Color> px_;
};

}  // namespace assetgen
