// Makes the rope game's pictures and its turning sound in code: the badges and faces of the end
// panels (content/sprites/rope/) and the creak of the turned object (content/sounds/rope/).
// The output is the same on every run; run it again after changing a recipe and commit the files.
//
//   ./build/games/rope/rope_assets            # into the source tree's content folder
//   ./build/games/rope/rope_assets DIR        # into DIR/sprites/rope and DIR/sounds/rope
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/png_file.h"
#include "tools/asset_gen/canvas.h"
#include "tools/asset_gen/sound_file.h"

using assetgen::Canvas;
using engine::Color;
using engine::Vec2;

namespace {

Color rgb(unsigned value, float a = 1) {
    return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
            static_cast<float>(value & 0xFF) / 255.0f, a};
}

Vec2 middle(const Canvas& c) { return {static_cast<float>(c.width()) / 2, static_cast<float>(c.height()) / 2}; }

// ---- badges: a rounded plate edged with a twisted cord, knots along the middle ----

void badge(Canvas& c, Color plate, Color cord, int knots) {
    const Vec2 mid = middle(c);
    const Vec2 half{mid.x - 8, mid.y - 8};
    c.fill([&](Vec2 p) { return assetgen::roundedBox(p, mid, half, 30); }, cord);
    c.fill(
        [&](Vec2 p) {
            return assetgen::roundedBox(p, mid, {half.x - 7, half.y - 7}, 24);
        },
        [&](Vec2 p) {
            return engine::lerp(plate, Color{1, 1, 1, 1}, 0.3f * p.y / static_cast<float>(c.height()));
        });
    // The cord's twist: short dark strokes slanting across it, every 14 pixels along the edge.
    c.fill(
        [&](Vec2 p) {
            const float edge = std::fabs(assetgen::roundedBox(p, mid, {half.x - 3.5f, half.y - 3.5f}, 27));
            const float stripe = std::fabs(std::fmod(p.x + p.y + 1000.0f, 14.0f) - 7.0f) - 2.0f;
            return std::max(edge - 3.0f, stripe);
        },
        rgb(0x000000, 0.25f));
    for (int i = 0; i < knots; ++i) {
        const float x = mid.x + (static_cast<float>(i) - static_cast<float>(knots - 1) / 2) * 52;
        c.fill([&](Vec2 p) { return assetgen::circle(p, {x, mid.y}, 15); }, cord);
        c.fill([&](Vec2 p) { return assetgen::circle(p, {x - 3, mid.y + 3}, 6); }, rgb(0xffffff, 0.6f));
    }
}

void badgeGreat(Canvas& c) { badge(c, rgb(0xe0553a), rgb(0xf3d9a4), 3); }
void badgeNeat(Canvas& c) { badge(c, rgb(0x2f9c95), rgb(0xf3d9a4), 2); }
void badgeFree(Canvas& c) { badge(c, rgb(0x7b5ea7), rgb(0xf3d9a4), 1); }
void badgeTangled(Canvas& c) { badge(c, rgb(0x6b6f7a), rgb(0xb9b1a3), 0); }

// ---- faces ----

enum class Eyes { Round, Stars, Shut };

// A round face; `mouth` bends the smile (1 grin, 0 flat, -1 frown).
void face(Canvas& c, unsigned skin, Eyes eyes, float mouth) {
    const Vec2 mid = middle(c);
    const float r = mid.x - 4;
    const Color ink = rgb(0x3a2414);
    c.fill([&](Vec2 p) { return assetgen::circle(p, mid, r); }, rgb(0xc77a1f));
    c.fill([&](Vec2 p) { return assetgen::circle(p, {mid.x - 2, mid.y + 3}, r - 5); }, rgb(skin));
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{mid.x + side * r * 0.36f, mid.y + r * 0.22f};
        switch (eyes) {
            case Eyes::Round: c.fill([&](Vec2 p) { return assetgen::circle(p, eye, r * 0.12f); }, ink); break;
            case Eyes::Stars: c.fill([&](Vec2 p) { return assetgen::star(p, eye, r * 0.2f, r * 0.08f); }, ink); break;
            case Eyes::Shut:
                c.fill([&](Vec2 p) { return assetgen::roundedBox(p, eye, {r * 0.15f, r * 0.035f}, r * 0.035f); }, ink);
                break;
        }
    }
    // The mouth: part of a ring whose centre sits above it for a grin, below it for a frown;
    // flat, it is a bar.
    const float width = r * 0.42f;
    const Vec2 at{mid.x, mid.y - r * 0.35f};
    if (std::fabs(mouth) < 0.01f) {
        c.fill([&](Vec2 p) { return assetgen::roundedBox(p, at, {width * 0.7f, r * 0.05f}, r * 0.05f); }, ink);
        return;
    }
    const float bend = r * 0.5f / std::fabs(mouth);
    const Vec2 centre{at.x, at.y + (mouth > 0 ? bend : -bend)};
    c.fill(
        [&](Vec2 p) {
            const float ring = std::fabs(engine::distance(p, centre) - bend) - r * 0.055f;
            const float sides = std::fabs(p.x - at.x) - width;
            const float half = mouth > 0 ? p.y - centre.y : centre.y - p.y;
            return std::max({ring, sides, half});
        },
        ink);
}

void faceGrin(Canvas& c) { face(c, 0xffcf4d, Eyes::Round, 1); }
void faceStars(Canvas& c) { face(c, 0xffd966, Eyes::Stars, 1.4f); }
void faceCalm(Canvas& c) { face(c, 0xffc94a, Eyes::Shut, 0.8f); }
void faceFrown(Canvas& c) { face(c, 0xf2c25a, Eyes::Round, -1); }
void faceFlat(Canvas& c) { face(c, 0xf2c25a, Eyes::Shut, 0); }

struct Picture {
    const char* path;  // under the content folder
    int width, height;
    void (*draw)(Canvas&);
};

const Picture kPictures[] = {
    {"sprites/rope/badge_great.png", 250, 110, badgeGreat}, {"sprites/rope/badge_neat.png", 250, 110, badgeNeat},
    {"sprites/rope/badge_free.png", 250, 110, badgeFree},   {"sprites/rope/badge_tangled.png", 250, 110, badgeTangled},
    {"sprites/rope/face_grin.png", 128, 128, faceGrin},     {"sprites/rope/face_stars.png", 128, 128, faceStars},
    {"sprites/rope/face_calm.png", 128, 128, faceCalm},     {"sprites/rope/face_frown.png", 128, 128, faceFrown},
    {"sprites/rope/face_flat.png", 128, 128, faceFlat},
};

// ---- the turning sound: a wooden creak, a few soft ratchet clicks over a low groan ----

constexpr int kRate = assetgen::kSoundRate;

assetgen::Samples creak() {
    const float seconds = 0.45f;
    assetgen::Samples out(static_cast<size_t>(seconds * kRate), 0.0f);
    assetgen::Noise noise(0x1234567u);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float fade = std::min(t / 0.03f, 1.0f) * std::min((seconds - t) / 0.08f, 1.0f);
        // The groan: a low tone wobbling in pitch, rich in odd harmonics like a rubbing board.
        phase += 2 * engine::kPi * (95.0f + 18.0f * std::sin(t * 23.0f)) / kRate;
        const float groan = 0.22f * (std::sin(phase) + 0.35f * std::sin(3 * phase) + 0.15f * std::sin(5 * phase));
        // The clicks: bursts of noise every 70 ms, each gone in a few milliseconds.
        const float white = noise.next();
        const float sinceClick = std::fmod(t, 0.07f);
        const float click = 0.5f * white * std::exp(-sinceClick / 0.004f);
        out[i] = fade * (groan + click);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : FB_CONTENT_DIR;
    int failures = 0;
    auto report = [&](const std::filesystem::path& file, bool ok, const std::string& error) {
        if (ok) {
            std::printf("%s\n", file.string().c_str());
        } else {
            std::fprintf(stderr, "rope_assets: %s\n", error.c_str());
            ++failures;
        }
    };
    for (const Picture& picture : kPictures) {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        const std::filesystem::path file = root / picture.path;
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        report(file, engine::writePng(file.string(), canvas.image(), error), error);
    }
    const std::filesystem::path sound = root / "sounds/rope/turn.wav";
    std::string error;
    report(sound, assetgen::writeSound(sound, creak(), error), error);
    return failures == 0 ? 0 : 1;
}
