#pragma once
// TrueType text for the 2D overlay: fonts found through fontconfig, measured and laid out with
// stb_truetype, glyphs rasterised on demand into one shared atlas texture. Works without GL.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/draw2d.h"

namespace engine {

class Texture;

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Width of the widest line, height of all lines.
    Vec2 measure(std::string_view utf8, const TextStyle& style);
    float lineHeight(const TextStyle& style);

    struct GlyphQuad {
        Rect2D rect;  // pixels
        Vec4 uv;      // in the atlas
    };
    // The glyphs of the text placed with the lower left of its measured box at `lowerLeft`.
    void layout(std::string_view utf8, Vec2 lowerLeft, const TextStyle& style, std::vector<GlyphQuad>& out);

    // Alpha coverage in white RGBA; grows glyph by glyph (its version changes with each).
    const Texture& atlas() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Code points of UTF-8 text; a damaged sequence gives U+FFFD and decoding goes on.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace engine
