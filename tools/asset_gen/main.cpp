// Asset generator: draws the game's interface pictures (buttons, panels, icons, coin, star) in
// code and writes them as PNG files under content/sprites/, with .sprite files for the
// nine-slice ones. Run it again after changing a recipe; docs/assets.md says how to add one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "platform/render/png_file.h"
#include "tools/asset_gen/canvas.h"

using assetgen::Canvas;
using engine::Color;
using engine::Vec2;

namespace {

struct Recipe {
    const char* name;  // file name under sprites/, without extension
    int width, height;
    int border;  // nine-slice border in pixels (0: none, no .sprite file)
    void (*draw)(Canvas&);
};

Color hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// White, so that a colour tints it; a darker lip at the bottom gives it thickness.
void button(Canvas& c) {
    Vec2 mid{c.width() / 2.0f, c.height() / 2.0f};
    Vec2 half{c.width() / 2.0f - 2, c.height() / 2.0f - 2};
    c.fill([&](Vec2 p) { return assetgen::roundedBox(p, mid, half, 40); }, hex(0xb8b8b8));
    c.fill(
        [&](Vec2 p) {
            return assetgen::roundedBox(p, {mid.x, mid.y + 4}, {half.x, half.y - 4}, 38);
        },
        [&](Vec2 p) { return engine::lerp(hex(0xe6e6e6), hex(0xffffff), p.y / static_cast<float>(c.height())); });
}

void panel(Canvas& c) {
    Vec2 mid{c.width() / 2.0f, c.height() / 2.0f};
    Vec2 half{c.width() / 2.0f - 2, c.height() / 2.0f - 2};
    c.fill([&](Vec2 p) { return assetgen::roundedBox(p, mid, half, 30); }, hex(0xd0d0d0));
    c.fill([&](Vec2 p) { return assetgen::roundedBox(p, mid, {half.x - 4, half.y - 4}, 26); }, hex(0xffffff));
}

void circle(Canvas& c) {
    Vec2 mid{c.width() / 2.0f, c.height() / 2.0f};
    c.fill([&](Vec2 p) { return assetgen::circle(p, mid, mid.x - 2); }, hex(0xffffff));
}

void coin(Canvas& c) {
    Vec2 mid{c.width() / 2.0f, c.height() / 2.0f};
    float r = mid.x - 2;
    c.fill([&](Vec2 p) { return assetgen::circle(p, mid, r); }, hex(0xc98a12));
    c.fill([&](Vec2 p) { return assetgen::circle(p, {mid.x, mid.y + 3}, r - 5); }, hex(0xf7c948));
    c.fill([&](Vec2 p) { return std::fabs(assetgen::circle(p, mid, r * 0.7f)) - 3; }, hex(0xd99a1e));
    c.fill([&](Vec2 p) { return assetgen::star(p, {mid.x, mid.y - 2}, r * 0.45f, r * 0.2f); }, hex(0xfff1b8));
    // A soft shine at the upper left.
    c.fill([&](Vec2 p) { return assetgen::circle(p, {mid.x - r * 0.45f, mid.y + r * 0.45f}, r * 0.14f); }, hex(0xffffff, 0.7f));
}

void star(Canvas& c) {
    Vec2 mid{c.width() / 2.0f, c.height() / 2.0f - 4};
    float ro = c.width() / 2.0f - 4;
    c.fill([&](Vec2 p) { return assetgen::star(p, mid, ro, ro * 0.45f) - 2; }, hex(0xc8c8c8));
    c.fill([&](Vec2 p) { return assetgen::star(p, mid, ro - 5, (ro - 5) * 0.45f); }, hex(0xffffff));
}

// Points right; turn it for the other directions.
void arrow(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto shape = [&](Vec2 p) {
        // Shaft and head, each a convex polygon: the shape's distance is the nearer of the two.
        float shaft = assetgen::roundedBox(p, {w * 0.35f, h / 2}, {w * 0.25f, h * 0.11f}, 6);
        // The head: a triangle from (0.5w, 0.2h), (0.5w, 0.8h) to (0.92w, 0.5h).
        Vec2 a{w * 0.48f, h * 0.18f}, b{w * 0.48f, h * 0.82f}, tip{w * 0.94f, h * 0.5f};
        auto edge = [&](Vec2 e0, Vec2 e1) {
            Vec2 d = e1 - e0;
            Vec2 n{d.y, -d.x};
            float len = n.length();
            return ((p.x - e0.x) * n.x + (p.y - e0.y) * n.y) / len;
        };
        float head = std::max(edge(b, a), std::max(edge(a, tip), edge(tip, b)));
        return std::min(shaft, head);
    };
    c.fill(shape, hex(0xffffff));
}

// White fading from opaque at the bottom to clear at the top: stretched over backgrounds and
// buttons for shading.
void gradient(Canvas& c) {
    const float h = static_cast<float>(c.height());
    c.fill([](Vec2) { return -1.0f; }, [h](Vec2 p) { return Color{1, 1, 1, 1 - p.y / h}; });
}

const Recipe kRecipes[] = {
    {"button", 256, 96, 44, button},   {"panel", 128, 128, 40, panel}, {"circle", 128, 128, 0, circle},
    {"coin", 128, 128, 0, coin},       {"star", 128, 128, 0, star},    {"arrow", 128, 128, 0, arrow},
    {"gradient", 8, 256, 0, gradient},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::printf("Usage: %s [CONTENT_DIR]\nDraws the generated sprites into CONTENT_DIR/sprites/.\n", argv[0]);
        return argc > 2 ? 2 : 0;
    }
    app::RunOptions options;
    if (argc == 2) options.contentDir = argv[1];
    const std::filesystem::path dir = std::filesystem::path(app::resolveContentDir(options)) / "sprites";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failures = 0;
    for (const Recipe& r : kRecipes) {
        Canvas canvas(r.width, r.height);
        r.draw(canvas);
        std::string error;
        const std::string png = (dir / (std::string(r.name) + ".png")).string();
        if (!engine::writePng(png, canvas.image(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            continue;
        }
        if (r.border > 0) {
            std::ofstream sprite(dir / (std::string(r.name) + ".sprite"));
            const std::string b = std::to_string(r.border);
            sprite << "{ \"texture\": \"sprites/" << r.name << ".png\", \"pivot\": [0.5, 0.5], \"pixelsPerUnit\": 100,\n"
                   << "  \"border\": [" << b << ", " << b << ", " << b << ", " << b << "] }\n";
            if (!sprite) {
                std::fprintf(stderr, "cannot write the .sprite file of %s\n", r.name);
                ++failures;
            }
        }
        std::printf("%s\n", png.c_str());
    }
    return failures == 0 ? 0 : 1;
}
