// Every text of every shipped scene reads at a contrast of at least 4.5:1 against what is drawn
// behind it. Each scene is drawn offscreen twice, with its texts and without them; inside a
// text's rectangle the pixels that differ are its glyphs, and the picture without texts is what
// lies behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/render/desktop/desktop_player.h"
#include "platform/render/png_file.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/scenes/screen_walk.h"

namespace screen_test {
namespace {

constexpr float kMinimumContrast = 4.5f;

struct Rgb {
    float r, g, b;
};

Rgb at(const engine::Image& img, int x, int y) {  // y from the bottom, as on screen
    size_t o = (static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba[o] / 255.0f, img.rgba[o + 1] / 255.0f, img.rgba[o + 2] / 255.0f};
}

float luminance(Rgb c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// A colour with its alpha laid over what is behind it.
Rgb over(const engine::Color& c, Rgb behind) {
    return {c.r * c.a + behind.r * (1 - c.a), c.g * c.a + behind.g * (1 - c.a), c.b * c.a + behind.b * (1 - c.a)};
}

float contrast(Rgb a, Rgb b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The contrast that nine glyph pixels in ten reach, or a negative number when the text left too
// few pixels of its own to judge (covered by something drawn later, or not drawn at all).
float textContrast(const engine::Text& text, const engine::Image& with, const engine::Image& without) {
    const engine::UiRect r = engine::uiFrameOf(text.gameObject()).screenBounds();
    const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(with.width, static_cast<int>(r.x + r.width)),
              y1 = std::min(with.height, static_cast<int>(r.y + r.height));
    std::vector<float> ratios;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgb a = at(with, x, y), b = at(without, x, y);
            // Even ink that barely differs from its ground is ink: that is the case to catch.
            if (std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) < 0.06f) continue;
            ratios.push_back(contrast(over(text.color, b), b));
        }
    if (ratios.size() < 20) return -1;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 10), ratios.end());
    return ratios[ratios.size() / 10];
}

std::vector<engine::Text*> shownTexts(engine::Engine& engine) {
    std::vector<engine::Text*> out;
    for (engine::Text* t : engine.findObjectsOfType<engine::Text>())
        if (t->isActiveAndEnabled() && !t->text().empty() && t->color.a > 0.05f &&
            t->gameObject().getComponentInParent<engine::Canvas>())
            out.push_back(t);
    return out;
}

TEST(TextContrast, EveryShownTextOfEverySceneStandsOutFromWhatIsBehindIt) {
    const std::vector<std::string> scenes = shippedSceneNames();
    ASSERT_GT(scenes.size(), 30u);
    const std::string shots = std::string(FB_BINARY_DIR) + "/screenshots/contrast";
    std::filesystem::create_directories(shots);
    // One size: the walk's layout checks cover the others, and what lies behind a text is the
    // same picture on any of them.
    const ScreenSize size = kScreenSizes[0];
    for (const std::string& scene : scenes) {
        const std::string where = scene + " at " + size.name();
        auto session = openScene(scene, size, false);
        ASSERT_TRUE(session) << where;
        for (int i = 0; i < 60; ++i) session->step();
        if (session->engine().scenes().activeName() != scene) continue;
        engine::DesktopPlayer player(session->engine());
        engine::WindowOptions offscreen;
        offscreen.offscreen = true;
        offscreen.vsync = false;
        offscreen.width = size.width;
        offscreen.height = size.height;
        std::string error;
        if (!player.open(offscreen, error)) GTEST_SKIP() << "no GL context can be made here: " << error;
        const std::vector<engine::Text*> texts = shownTexts(session->engine());
        engine::Image with, without;
        player.run(1, 1e-6f, &with);  // frames of no time: nothing moves between the two
        for (engine::Text* t : texts) t->setEnabled(false);
        player.run(1, 1e-6f, &without);
        for (engine::Text* t : texts) t->setEnabled(true);
        ASSERT_FALSE(with.rgba.empty() || without.rgba.empty()) << where;
        engine::writePng(shots + "/" + scene + "_" + size.name() + ".png", with, error);
        for (engine::Text* t : texts) {
            const float ratio = textContrast(*t, with, without);
            if (ratio < 0) continue;
            EXPECT_GE(ratio, kMinimumContrast)
                << "contrast " << ratio << " of " << where << ": '" << t->text() << "' at " << t->gameObject().path();
        }
    }
}

// Buttons mostly show only during a level or at its end (Skip, Next, Retry, the shop's tags),
// so the walk above, which looks at a scene as it opens, does not see them. A label on a plain
// button face (a plain colour or a white button, panel or disc picture tinted) is judged against
// that face, hidden or not.
bool plainFace(const engine::UiImage& image) {
    if (!image.sprite || !image.sprite->texture) return true;
    const std::string& picture = image.sprite->texture->name;
    return picture == "sprites/button.png" || picture == "sprites/panel.png" || picture == "sprites/circle.png";
}

TEST(TextContrast, EveryButtonLabelStandsOutFromItsFace) {
    int seen = 0, skips = 0;
    for (const std::string& scene : shippedSceneNames()) {
        auto session = openScene(scene, kScreenSizes[0], true);
        ASSERT_TRUE(session) << scene;
        for (engine::Text* t : session->engine().findObjectsOfType<engine::Text>(true)) {
            if (t->text().empty()) continue;
            const engine::UiImage* face = nullptr;
            engine::Transform* holder = nullptr;  // the face's child on the way down to the label
            for (engine::Transform* at = &t->transform(); at; holder = at, at = at->parent())
                if ((face = at->gameObject().getComponent<engine::UiImage>())) break;
            if (!face || !plainFace(*face) || face->color.a < 0.99f) continue;
            // A plate drawn before the label, between it and the face (a menu tile's name band),
            // is what lies behind it instead; the walk above judges those by their pixels.
            bool plateBetween = false;
            if (holder)
                for (int i = 0; i < holder->siblingIndex(); ++i)
                    plateBetween |= holder->parent()->child(i)->gameObject().getComponent<engine::UiImage>() != nullptr;
            if (plateBetween) continue;
            bool underButton = false;
            for (engine::Transform* at = &t->transform(); at && !underButton; at = at->parent())
                underButton = at->gameObject().getComponent<engine::Button>() != nullptr;
            if (!underButton) continue;
            const Rgb behind{face->color.r, face->color.g, face->color.b};
            EXPECT_GE(contrast(over(t->color, behind), behind), kMinimumContrast)
                << scene << ": '" << t->text() << "' at " << t->gameObject().path();
            ++seen;
            std::string label = t->text();
            std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
            skips += label.rfind("skip", 0) == 0;
        }
    }
    EXPECT_GT(skips, 8) << "the games' Skip buttons are found";
    EXPECT_GT(seen, 50) << "the games' buttons are found";
}

}  // namespace
}  // namespace screen_test
