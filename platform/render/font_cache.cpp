/*
 * Turns text into textured quads: it finds a font file, measures with stb_truetype and rasterises
 * glyphs on demand into a single atlas. measure() and layout() share the line splitting, advances
 * and line height, so the box one reports is the box the other fills. Measuring never touches the
 * atlas; only layout() draws into it. Faces stay for the life of the cache once looked up, while
 * glyphs are all forgotten together when the atlas is full.
 */
#include "platform/render/font_cache.h"

#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace engine {

// Bad input never stops decoding: a byte that cannot start a sequence, or a sequence that is cut
// short, gives U+FFFD and decoding resumes at the very next byte. E2 82 AC builds up 0x2, 0x82,
// 0x20AC; E2 41 gives U+FFFD and then "A".
std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        char32_t cp;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte sits at i + extra, so this check also keeps the loop inside
        // the string.
        bool ok = i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Four bytes can carry values up to 0x1FFFFF, beyond the last Unicode code point.
        out.push_back(cp > 0x10FFFF ? 0xFFFD : cp);
        i += extra + 1;
    }
    return out;
}

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kMaxRasterSize = 200;  // larger text scales the glyph bitmaps up
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

#if defined(__EMSCRIPTEN__)
// The browser has no fontconfig: DejaVu is packed with the content at its Debian paths.
std::string findFontFile(const std::string&, bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : kFallbackFont;
}
#else
// fontconfig's configuration is loaded at the first lookup and released at exit: FcFini frees
// what fontconfig keeps for the whole process, which a leak checker would otherwise report.
bool startFontconfig() {
    // A static initialiser runs once, so FcFini is registered at most once and a failed start is
    // not tried again.
    static const bool started = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return started;
}

// Path of fontconfig's best match, or empty when there is none. The match need not be the family
// asked for: an unknown family usually gets a substitute here, before kFallbackFont comes into
// play.
std::string findFontFile(const std::string& family, bool bold) {
    std::string file;
    if (!startFontconfig()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return file;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Both substitutions have to precede FcFontMatch: they apply the configuration's rules and
    // fill in the properties left open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}
#endif

// An empty file counts as a failure, so the font parser is never given zero bytes.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !out.empty();
}

}  // namespace

struct FontCache::Impl {
    struct Face {
        // The font info points into this buffer, which therefore must not change or move while
        // `info` is in use.
        std::string data;
        stbtt_fontinfo info{};
        bool ok = false;
        // In the font's own units, to be multiplied by scale(); descent is normally negative,
        // being below the baseline.
        int ascent = 0, descent = 0, lineGap = 0;
    };
    struct Glyph {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bitmap box from the pen on the baseline, y down
        int ax = 0, ay = 0;                  // place in the atlas (lower left)
    };

    // Family and bold to an index in `faces`. Failed lookups are kept too, so a missing font is
    // searched for and logged once per style.
    std::map<std::pair<std::string, bool>, int> faceIndex;
    // Held by pointer so a Face keeps its address when the vector grows: its info points into its
    // data, and callers hold references to it.
    std::vector<std::unique_ptr<Face>> faces;
    // By face, code point and whole pixel size. Glyphs without pixels, such as a space, are kept
    // as well.
    std::map<std::tuple<int, char32_t, int>, Glyph> glyphs;
    // Made on the first glyph (or the first look at it): measuring text, which is all that a
    // headless run does, needs no 4 MB picture.
    std::unique_ptr<Texture> atlasTexture;
    // Glyphs are packed left to right on shelves, each as high as its tallest glyph. The start at
    // 1 and the free pixel after each glyph keep texture filtering from picking up a neighbour.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;

    Texture& atlas() {
        if (!atlasTexture) {
            // White everywhere; glyph coverage goes into alpha.
            std::vector<std::uint8_t> px(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 255);
            // Only alpha is cleared; with white left in the empty pixels, filtering mixes no dark
            // fringe into glyph edges.
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
            atlasTexture = std::make_unique<Texture>(kAtlasSize, kAtlasSize, std::move(px));
            atlasTexture->name = "font atlas";
            atlasTexture->mipmaps = false;
        }
        return *atlasTexture;
    }

    Face* face(const TextStyle& style) {
        auto key = std::make_pair(style.font, style.bold);
        auto it = faceIndex.find(key);
        if (it != faceIndex.end()) return faces[static_cast<size_t>(it->second)].get();
        auto f = std::make_unique<Face>();
        auto tryFile = [&](const std::string& path) {
            if (path.empty() || !readFile(path, f->data)) return false;
            const auto* bytes = reinterpret_cast<const unsigned char*>(f->data.data());
            int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
            return offset >= 0 && stbtt_InitFont(&f->info, bytes, offset) != 0;
        };
        // The fallback overwrites the data and info of a failed first try in the same Face. It is
        // the regular weight, even when bold was asked for.
        f->ok = tryFile(findFontFile(style.font, style.bold)) || tryFile(kFallbackFont);
        if (f->ok) stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
        else logError("no usable TrueType font for '", style.font, "' (install fonts-dejavu-core); text is not drawn");
        faces.push_back(std::move(f));
        faceIndex[key] = static_cast<int>(faces.size() - 1);
        return faces.back().get();
    }

    float scale(const Face& f, float size) const {
        // Makes ascent minus descent as high as `size` pixels; sizes below 1 count as 1.
        return f.ok ? stbtt_ScaleForPixelHeight(&f.info, std::max(1.0f, size)) : 1.0f;
    }
    float lineHeight(const Face& f, float size) const {
        // Without a font, layout code still gets plausible sizes: at size 32 a line is 38.4 high
        // and, in advance(), each character 16 wide.
        if (!f.ok) return size * 1.2f;
        return static_cast<float>(f.ascent - f.descent + f.lineGap) * scale(f, size);
    }
    float advance(const Face& f, char32_t cp, char32_t next, float size) const {
        if (!f.ok) return size * 0.5f;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(cp), &adv, &lsb);
        // The last character of a line has `next` 0 and so no kerning.
        int kern = next ? stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(cp), static_cast<int>(next)) : 0;
        return static_cast<float>(adv + kern) * scale(f, size);
    }

    // Empties the atlas but keeps the same Texture object. Pointers returned by glyph() end here,
    // so a caller must be done with one before asking for the next.
    void resetAtlas() {
        glyphs.clear();
        shelfX = shelfY = 1;
        shelfHeight = 0;
        auto& px = atlas().editPixels();
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
        atlas().markChanged();
    }

    // The glyph rasterised at `pixelSize`, placed in the atlas on first use.
    const Glyph* glyph(int faceId, Face& f, char32_t cp, int pixelSize) {
        auto key = std::make_tuple(faceId, cp, pixelSize);
        if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
        Glyph g;
        float s = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixelSize));
        stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(cp), s, s, &g.x0, &g.y0, &g.x1, &g.y1);
        int w = g.x1 - g.x0, h = g.y1 - g.y0;
        if (w > 0 && h > 0) {
            // Would not fit even an empty atlas with its border. On null, layout() leaves the
            // glyph out but still moves the pen on.
            if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return nullptr;
            // The glyph and the free pixel after it must fit on the shelf: at shelfX 1000 a glyph
            // 30 wide needs 1031 of 1024 and opens a new shelf.
            if (shelfX + w + 1 > kAtlasSize) {
                shelfX = 1;
                shelfY += shelfHeight + 1;
                shelfHeight = 0;
            }
            if (shelfY + h + 1 > kAtlasSize) {
                resetAtlas();  // full: start again; text of this frame redraws its glyphs
            }
            std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
            stbtt_MakeCodepointBitmap(&f.info, bitmap.data(), w, h, w, s, s, static_cast<int>(cp));
            g.ax = shelfX;
            g.ay = shelfY;
            auto& px = atlas().editPixels();
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    // Bitmap rows run top down; atlas rows bottom up.
                    size_t dst = (static_cast<size_t>(g.ay + h - 1 - row) * kAtlasSize + static_cast<size_t>(g.ax + col)) * 4;
                    px[dst + 3] = bitmap[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
                }
            atlas().markRowsChanged(g.ay, h);
            shelfX += w + 1;
            shelfHeight = std::max(shelfHeight, h);
        }
        return &glyphs.emplace(key, g).first->second;
    }

    // Calls fn(from, to) per line, with the end exclusive and the newline left out. The loop goes
    // one past the text so that the last line is reported too; "a\n" gives (0, 1) and (2, 2), so a
    // final newline adds an empty line.
    template <class Fn>
    void forEachLine(const std::vector<char32_t>& text, Fn&& fn) {
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == U'\n') {
                fn(start, i);
                start = i + 1;
            }
    }

    float lineWidth(const Face& f, const std::vector<char32_t>& text, size_t from, size_t to, float size) const {
        float w = 0;
        for (size_t i = from; i < to; ++i) w += advance(f, text[i], i + 1 < to ? text[i + 1] : 0, size);
        return w;
    }
};

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
FontCache::~FontCache() = default;

const Texture& FontCache::atlas() const { return impl_->atlas(); }

float FontCache::lineHeight(const TextStyle& style) { return impl_->lineHeight(*impl_->face(style), style.size); }

Vec2 FontCache::measure(std::string_view utf8, const TextStyle& style) {
    // Empty text has no height at all, though splitting it would count one empty line.
    if (utf8.empty()) return {0, 0};
    Impl::Face& f = *impl_->face(style);
    auto text = decodeUtf8(utf8);
    float width = 0;
    int lines = 0;
    impl_->forEachLine(text, [&](size_t a, size_t b) {
        width = std::max(width, impl_->lineWidth(f, text, a, b, style.size));
        ++lines;
    });
    return {width, static_cast<float>(lines) * impl_->lineHeight(f, style.size)};
}

void FontCache::layout(std::string_view utf8, Vec2 lowerLeft, const TextStyle& style, std::vector<GlyphQuad>& out) {
    if (utf8.empty() || !(style.size > 0)) return;
    Impl::Face& f = *impl_->face(style);
    if (!f.ok) return;
    // face() has just made sure of this entry, so the lookup inserts nothing.
    const int faceId = impl_->faceIndex[{style.font, style.bold}];
    auto text = decodeUtf8(utf8);
    const float lineH = impl_->lineHeight(f, style.size);
    const float s = impl_->scale(f, style.size);
    // Glyphs are rasterised at whole sizes up to the limit and their quads scaled to the real
    // size: 300 gives 200 and a scale of 1.5, 20.4 gives 20 and 1.02. Nearby sizes thus share
    // bitmaps.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.size)), 1, kMaxRasterSize);
    const float bitmapScale = style.size / static_cast<float>(pixelSize);

    std::vector<std::pair<size_t, size_t>> lines;
    impl_->forEachLine(text, [&](size_t a, size_t b) { lines.emplace_back(a, b); });
    float boxWidth = 0;
    std::vector<float> widths;
    for (auto [a, b] : lines) {
        widths.push_back(impl_->lineWidth(f, text, a, b, style.size));
        boxWidth = std::max(boxWidth, widths.back());
    }
    const float inv = 1.0f / kAtlasSize;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [a, b] = lines[li];
        float x = lowerLeft.x;
        // Lines shift within the widest one: with widths 100 and 60, the shorter starts 20 further
        // right when centred and 40 when right-aligned.
        if (style.align == TextAlign::Center) x += (boxWidth - widths[li]) * 0.5f;
        else if (style.align == TextAlign::Right) x += boxWidth - widths[li];
        float lineBottom = lowerLeft.y + static_cast<float>(lines.size() - 1 - li) * lineH;
        // The ascent hangs from the top of the line, which leaves the descender and the line gap
        // below the baseline.
        float baseline = lineBottom + lineH - static_cast<float>(f.ascent) * s;
        for (size_t i = a; i < b; ++i) {
            char32_t cp = text[i];
            if (const Impl::Glyph* g = impl_->glyph(faceId, f, cp, pixelSize); g && g->x1 > g->x0 && g->y1 > g->y0) {
                GlyphQuad q;
                // The glyph box counts y downwards from the baseline, so y1 is its lower edge: y1
                // = 3 at scale 1 puts the quad's bottom 3 pixels below the baseline.
                q.rect = {x + static_cast<float>(g->x0) * bitmapScale, baseline - static_cast<float>(g->y1) * bitmapScale,
                          static_cast<float>(g->x1 - g->x0) * bitmapScale, static_cast<float>(g->y1 - g->y0) * bitmapScale};
                q.uv = {static_cast<float>(g->ax) * inv, static_cast<float>(g->ay) * inv,
                        static_cast<float>(g->ax + g->x1 - g->x0) * inv, static_cast<float>(g->ay + g->y1 - g->y0) * inv};
                out.push_back(q);
            }
            // The pen moves for characters without a quad too, and by the same advance that
            // lineWidth() sums, so the line ends where it was measured to.
            x += impl_->advance(f, cp, i + 1 < b ? text[i + 1] : 0, style.size);
        }
    }
}

}  // namespace engine
