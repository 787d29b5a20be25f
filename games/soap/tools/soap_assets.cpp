// Draws the soap game's pictures in code and writes them as PNG files: the surface textures a
// soap draws one of at random (near white, so that each level's material colour tints them) into
// content/textures/soap/, and the tag and smiley pictures of the end panels into
// content/sprites/soap/. Run it again after changing a recipe and commit the pictures.
//
//   ./build/games/soap/soap_assets            # into the source tree's content folder
//   ./build/games/soap/soap_assets DIR        # into DIR/textures/soap and DIR/sprites/soap
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/png_file.h"
#include "tools/asset_gen/canvas.h"

using assetgen::Canvas;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kTau = 2.0f * engine::kPi;

Color hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// ---- surfaces: 128 x 128, tiling, white with a soft pattern ----

// A smooth value that repeats every `period` pixels in both directions.
float wave(Vec2 p, float period, float phase = 0) {
    return 0.5f + 0.25f * (std::sin(p.x / period * kTau + phase) + std::sin(p.y / period * kTau + phase * 1.7f));
}

Color shade(float t) { return engine::lerp(Color{0.80f, 0.80f, 0.82f, 1}, Color{1, 1, 1, 1}, t); }

void surface(Canvas& c, float (*pattern)(Vec2)) {
    c.fill([](Vec2) { return -1.0f; }, [pattern](Vec2 p) { return shade(pattern(p)); });
}

float marble(Vec2 p) {
    float v = std::sin((p.x + 18.0f * std::sin(p.y / 128.0f * kTau) + 9.0f * wave(p, 64)) / 128.0f * kTau * 3);
    return 1.0f - 0.55f * std::pow(std::fabs(v), 0.25f) * 0.6f - 0.15f * (1 - wave(p, 32));
}

float swirl(Vec2 p) {
    Vec2 d{p.x - 64, p.y - 64};
    float a = std::atan2(d.y, d.x), r = d.length();
    return 0.75f + 0.25f * std::sin(a * 3 + r / 9.0f);
}

float speckle(Vec2 p) {
    // A fixed scatter of soft dots, repeated across the tile.
    static const Vec2 dots[] = {{12, 20}, {40, 90},  {70, 34}, {100, 110}, {115, 60}, {30, 55},
                                {85, 80}, {58, 120}, {96, 14}, {20, 100},  {64, 64},  {110, 36}};
    float best = 1e9f;
    for (Vec2 d : dots)
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) best = std::min(best, engine::distance(p, {d.x + 128.0f * ox, d.y + 128.0f * oy}));
    return 0.6f + 0.4f * engine::clamp01((best - 2.0f) / 3.0f);
}

float waves(Vec2 p) { return 0.7f + 0.3f * std::sin((p.y + 8.0f * std::sin(p.x / 128.0f * kTau * 2)) / 128.0f * kTau * 4); }

float stripes(Vec2 p) { return std::fmod(p.x + p.y + 256.0f, 32.0f) < 12.0f ? 0.72f : 1.0f; }

float honeycomb(Vec2 p) {
    // Distance to the nearest edge of a hexagon grid, 32 pixels across the flats.
    const float s = 16.0f;
    auto hexDist = [](Vec2 q) {
        q = {std::fabs(q.x), std::fabs(q.y)};
        return std::max(q.x * 0.866025f + q.y * 0.5f, q.y);
    };
    float best = 1e9f;
    for (int i = -5; i <= 5; ++i)
        for (int j = -5; j <= 5; ++j) {
            Vec2 centre{static_cast<float>(i) * s * 1.7320508f + (j % 2 ? s * 0.8660254f : 0.0f),
                        static_cast<float>(j) * s * 1.5f};
            best = std::min(best, hexDist({p.x - centre.x, p.y - centre.y}));
        }
    return best > s - 2.0f ? 0.7f : 1.0f;
}

float flowers(Vec2 p) {
    static const Vec2 centres[] = {{32, 32}, {96, 96}, {96, 32}, {32, 96}};
    float v = 1.0f;
    for (Vec2 c : centres)
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                Vec2 d{p.x - c.x - 128.0f * ox, p.y - c.y - 128.0f * oy};
                float a = std::atan2(d.y, d.x), r = d.length();
                float petal = 12.0f + 5.0f * std::cos(a * 5);
                if (r < 4) v = std::min(v, 0.65f);
                else if (r < petal) v = std::min(v, 0.82f);
            }
    return v;
}

// ---- panel pictures ----

// A ribbon tag: a rounded band with notched ends, a rim and a row of sparkles.
void tag(Canvas& c, Color band, Color rim, int sparkles) {
    Vec2 mid{c.width() / 2.0f, c.height() / 2.0f};
    Vec2 half{c.width() / 2.0f - 6, c.height() / 2.0f - 14};
    auto notched = [=](Vec2 p, float grow) {
        float box = assetgen::roundedBox(p, mid, {half.x + grow, half.y + grow}, 14);
        float notch = std::min(assetgen::circle(p, {0, mid.y}, 22 - grow),
                               assetgen::circle(p, {static_cast<float>(c.width()), mid.y}, 22 - grow));
        return std::max(box, -notch);
    };
    c.fill([&](Vec2 p) { return notched(p, 4); }, rim);
    c.fill([&](Vec2 p) { return notched(p, 0); },
           [&](Vec2 p) {
               return engine::lerp(band, Color{1, 1, 1, 1}, 0.25f * p.y / static_cast<float>(c.height()));
           });
    for (int i = 0; i < sparkles; ++i) {
        float x = mid.x + (static_cast<float>(i) - (sparkles - 1) / 2.0f) * 46.0f;
        c.fill([&](Vec2 p) { return assetgen::star(p, {x, mid.y}, 17, 7); }, hex(0xffffff));
    }
}

void tagShiny(Canvas& c) { tag(c, hex(0xf2589a), hex(0xffffff), 3); }
void tagSmooth(Canvas& c) { tag(c, hex(0x5cc2b8), hex(0xffffff), 2); }
void tagFresh(Canvas& c) { tag(c, hex(0x8fcf4f), hex(0xffffff), 1); }
void tagOops(Canvas& c) { tag(c, hex(0x7a6f86), hex(0xd9d2e0), 0); }
void tagAgain(Canvas& c) { tag(c, hex(0x6f86b0), hex(0xd2dcf0), 0); }
void tagSoon(Canvas& c) { tag(c, hex(0xb08a6f), hex(0xf0e0d2), 0); }

// A round face: the mouth is an arc bent by `smile` (1 happy, -1 sad); `wink` closes one eye.
void face(Canvas& c, float smile, bool wink) {
    Vec2 mid{c.width() / 2.0f, c.height() / 2.0f};
    float r = mid.x - 4;
    c.fill([&](Vec2 p) { return assetgen::circle(p, mid, r); }, hex(0xe8a21c));
    c.fill([&](Vec2 p) { return assetgen::circle(p, {mid.x, mid.y + 2}, r - 5); }, hex(0xffd24a));
    c.fill([&](Vec2 p) { return assetgen::circle(p, {mid.x - r * 0.35f, mid.y + r * 0.25f}, r * 0.11f); }, hex(0x3b2a12));
    if (wink)
        c.fill(
            [&](Vec2 p) {
                return assetgen::roundedBox(p, {mid.x + r * 0.35f, mid.y + r * 0.25f}, {r * 0.14f, r * 0.04f}, r * 0.04f);
            },
            hex(0x3b2a12));
    else c.fill([&](Vec2 p) { return assetgen::circle(p, {mid.x + r * 0.35f, mid.y + r * 0.25f}, r * 0.11f); }, hex(0x3b2a12));
    // The mouth: a band along a circle whose centre sits above (happy) or below (sad) it.
    const float bend = r * 0.55f;
    Vec2 centre{mid.x, mid.y - r * 0.25f + smile * bend};
    c.fill(
        [&](Vec2 p) {
            float ring = std::fabs(engine::distance(p, centre) - bend) - r * 0.05f;
            float side = std::fabs(p.x - mid.x) - r * 0.38f;
            float below = smile > 0 ? p.y - centre.y : centre.y - p.y;
            return std::max({ring, side, below});
        },
        hex(0x3b2a12));
}

void smileyHappy(Canvas& c) { face(c, 1, false); }
void smileyWink(Canvas& c) { face(c, 1, true); }
void smileySad(Canvas& c) { face(c, -1, false); }

struct Recipe {
    const char* path;  // under the content folder
    int width, height;
    void (*draw)(Canvas&);
};

void marbleTex(Canvas& c) { surface(c, marble); }
void swirlTex(Canvas& c) { surface(c, swirl); }
void speckleTex(Canvas& c) { surface(c, speckle); }
void wavesTex(Canvas& c) { surface(c, waves); }
void stripesTex(Canvas& c) { surface(c, stripes); }
void honeycombTex(Canvas& c) { surface(c, honeycomb); }
void flowersTex(Canvas& c) { surface(c, flowers); }

const Recipe kRecipes[] = {
    {"textures/soap/marble.png", 128, 128, marbleTex},      {"textures/soap/swirl.png", 128, 128, swirlTex},
    {"textures/soap/speckle.png", 128, 128, speckleTex},    {"textures/soap/waves.png", 128, 128, wavesTex},
    {"textures/soap/stripes.png", 128, 128, stripesTex},    {"textures/soap/honeycomb.png", 128, 128, honeycombTex},
    {"textures/soap/flowers.png", 128, 128, flowersTex},    {"sprites/soap/tag_shiny.png", 240, 110, tagShiny},
    {"sprites/soap/tag_smooth.png", 240, 110, tagSmooth},   {"sprites/soap/tag_fresh.png", 240, 110, tagFresh},
    {"sprites/soap/tag_oops.png", 240, 110, tagOops},       {"sprites/soap/tag_again.png", 240, 110, tagAgain},
    {"sprites/soap/tag_soon.png", 240, 110, tagSoon},       {"sprites/soap/smiley_happy.png", 128, 128, smileyHappy},
    {"sprites/soap/smiley_wink.png", 128, 128, smileyWink}, {"sprites/soap/smiley_sad.png", 128, 128, smileySad},
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : FB_CONTENT_DIR;
    int failures = 0;
    for (const Recipe& r : kRecipes) {
        Canvas canvas(r.width, r.height);
        r.draw(canvas);
        const std::filesystem::path out = root / r.path;
        std::filesystem::create_directories(out.parent_path());
        std::string error;
        if (!engine::writePng(out.string(), canvas.image(), error)) {
            std::fprintf(stderr, "soap_assets: %s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", out.string().c_str());
    }
    return failures == 0 ? 0 : 1;
}
