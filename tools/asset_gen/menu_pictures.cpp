// Menu pictures: opens each game's first scene, lets it settle, hides its interface and draws
// it offscreen (the GLES3 renderer, as the player sees it), then crops the middle of the screen
// to a tile picture written as content/sprites/menu/<game>.png. Run it again after changing a
// game's look; the pictures are committed, so a normal build does not need a GL context.
//   menu_pictures [CONTENT_DIR]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/runner/runner.h"
#include "app/runner/session_options.h"
#include "platform/core/log.h"
#include "platform/render/desktop/desktop_player.h"
#include "platform/render/png_file.h"
#include "platform/ui/canvas.h"

namespace {

struct Game {
    const char* file;   // sprites/menu/<file>.png
    const char* scene;  // what its tile opens first
};

const Game kGames[] = {{"pipe", "PipeCutter"},   {"popcorn", "PC1"},   {"rope", "ROP1"},
                       {"rubber", "RC1"},        {"soap", "SC1"},      {"drawing", "Grass Spiro"},
                       {"squeeze", "Plumora3D"}, {"toys", "Pop Toys"}, {"trays", "Tray4"}};

constexpr int kWidth = 240, kHeight = 270;  // the tile's picture, a little larger than drawn

// A box-filtered cut of `from` (rows top first): the rectangle (x, y, w, h) from the top left.
engine::Image crop(const engine::Image& from, int x, int y, int w, int h) {
    engine::Image out;
    out.width = kWidth;
    out.height = kHeight;
    out.rgba.assign(static_cast<size_t>(kWidth * kHeight * 4), 255);
    for (int oy = 0; oy < kHeight; ++oy)
        for (int ox = 0; ox < kWidth; ++ox) {
            const int x0 = x + ox * w / kWidth, x1 = std::max(x0 + 1, x + (ox + 1) * w / kWidth);
            const int y0 = y + oy * h / kHeight, y1 = std::max(y0 + 1, y + (oy + 1) * h / kHeight);
            int sum[3] = {0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const size_t i = (static_cast<size_t>(sy) * static_cast<size_t>(from.width) + static_cast<size_t>(sx)) * 4;
                    for (int c = 0; c < 3; ++c) sum[c] += from.rgba[i + static_cast<size_t>(c)];
                    ++n;
                }
            const size_t o = (static_cast<size_t>(oy) * kWidth + static_cast<size_t>(ox)) * 4;
            for (int c = 0; c < 3; ++c) out.rgba[o + static_cast<size_t>(c)] = static_cast<std::uint8_t>(sum[c] / n);
        }
    return out;
}

bool shoot(const Game& game, const std::string& contentDir, const std::filesystem::path& dir) {
    app::GameSession session(
        app::sessionOptions(contentDir, game.scene, engine::LogLevel::Warning, app::SessionDisplay::Drawn));
    if (!session.open()) return false;
    engine::DesktopPlayer player(session.engine());
    engine::WindowOptions window;
    window.offscreen = true;
    window.vsync = false;
    std::string error;
    if (!player.open(window, error)) {
        std::fprintf(stderr, "menu_pictures: %s\n", error.c_str());
        return false;
    }
    player.run(60, 1.0f / 60.0f);
    // The game's look without its buttons and titles.
    for (engine::Canvas* c : session.engine().findObjectsOfType<engine::Canvas>()) c->setEnabled(false);
    engine::Image frame;
    player.run(2, 1.0f / 60.0f, &frame);
    if (frame.width < 540 || frame.height < 960) return false;
    // The middle of a portrait screen, where every game puts its toy.
    const engine::Image picture = crop(frame, 20, 200, 500, 562);
    const std::string png = (dir / (std::string(game.file) + ".png")).string();
    if (!engine::writePng(png, picture, error)) {
        std::fprintf(stderr, "menu_pictures: %s\n", error.c_str());
        return false;
    }
    std::printf("%s\n", png.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::printf("Usage: %s [CONTENT_DIR]\nDraws each game's scene into CONTENT_DIR/sprites/menu/<game>.png.\n", argv[0]);
        return argc > 2 ? 2 : 0;
    }
    app::RunOptions options;
    if (argc == 2) options.contentDir = argv[1];
    const std::string content = app::resolveContentDir(options);
    const std::filesystem::path dir = std::filesystem::path(content) / "sprites" / "menu";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failures = 0;
    for (const Game& g : kGames)
        if (!shoot(g, content, dir)) {
            std::fprintf(stderr, "menu_pictures: no picture of %s\n", g.scene);
            ++failures;
        }
    return failures == 0 ? 0 : 1;
}
