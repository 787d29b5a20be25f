// A player's first minutes in the real desktop window (SDL events, the player's own loop and
// frame-rate cap), run under a virtual display: through the menu into a popcorn level with its
// banner, a short press that pours as many pieces as a phone would, and interstitials that
// cover the game until they are closed by their X or by Escape.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ads/ad_service.h"
#include "app/runner/runner.h"
#include "platform/render/desktop/desktop_player.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/session_support.h"
#include "tests/support/temp_content.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shipped content, with interstitials paced so that one may come at once.
class PacedContent {
public:
    PacedContent() {
        for (const auto& entry : std::filesystem::directory_iterator(FB_CONTENT_DIR))
            if (entry.path().filename() != "settings.json")
                std::filesystem::create_directory_symlink(entry.path(),
                                                          std::filesystem::path(dir_.root()) / entry.path().filename());
        dir_.write("settings.json", R"({ "ads": { "sdk": { "applicationKey": "window-test" },
                                       "pacing": { "interstitialIntervalSeconds": 0, "firstInterstitialSeconds": 0 } } })");
    }
    std::string root() const { return dir_.root(); }

private:
    testing_support::TempContent dir_;
};

class FirstHour : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (ctest runs it under xvfb-run)";
        app::RunOptions options = testing_support::drawnOptions(content_.root(), "", engine::LogLevel::Warning);
        options.network = "offline";
        session_ = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session_->open());
        player_ = std::make_unique<engine::DesktopPlayer>(session_->engine());
        engine::WindowOptions window;
        window.vsync = false;  // nothing but the player's own cap holds the loop
        std::string error;
        ASSERT_TRUE(player_->open(window, error)) << error;
        ASSERT_FALSE(player_->window()->offscreen()) << "a real window on the display";
    }
    void TearDown() override {
        player_.reset();
        session_.reset();
    }

    engine::Engine& engine() { return session_->engine(); }
    engine::SimulatedAdSdk& sdk() { return dynamic_cast<engine::SimulatedAdSdk&>(*engine().service<engine::AdSdk>()); }

    // Passes of the player's loop for `seconds` of real time (or until `done`).
    int run(double seconds, const std::function<bool()>& done = {}) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        int passes = 0;
        while (Clock::now() < end && !(done && done())) {
            player_->step();
            ++passes;
        }
        return passes;
    }
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        run(seconds, done);
        return done();
    }

    // A mouse event at a screen point (pixels from the bottom left), as SDL delivers it.
    void mouse(Uint32 type, engine::Vec2 at) {
        int w = 0, h = 0, dw = 0, dh = 0;
        player_->window()->windowSize(w, h);
        player_->window()->drawableSize(dw, dh);
        SDL_Event e{};
        e.type = type;
        e.button.windowID = player_->window()->id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x * static_cast<float>(w) / static_cast<float>(dw));
        e.button.y = static_cast<int>((static_cast<float>(dh) - at.y) * static_cast<float>(h) / static_cast<float>(dh));
        SDL_PushEvent(&e);
    }
    void press(engine::Vec2 at, double holdSeconds = 0.05) {
        mouse(SDL_MOUSEBUTTONDOWN, at);
        run(holdSeconds);
        mouse(SDL_MOUSEBUTTONUP, at);
        run(0.05);
    }
    void escape() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = player_->window()->id();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&e);
            run(0.05);
        }
    }
    engine::UiRect rectOf(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<engine::RectTransform>()->screenRect() : engine::UiRect{};
    }
    int poured() {
        int n = 0;
        std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
            n += o.name().starts_with("PopCorn") || o.name().find("(Clone)") != std::string::npos;
            for (const auto& c : o.children()) walk(*c);
        };
        for (const auto& root : engine().roots()) walk(*root);
        return n;
    }

    PacedContent content_;
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<engine::DesktopPlayer> player_;
};

TEST_F(FirstHour, MenuToALevelWithItsBannerAShortPourAndInterstitialsThatCoverTheGame) {
    ASSERT_TRUE(runUntil([&] { return engine().scenes().activeName() == "MainMenu"; }, 20));
    run(0.5);

    // With no target frame rate the player holds 60 frames a second, display or not.
    const int framesBefore = engine().time().frameCount;
    run(1.0);
    const int frames = engine().time().frameCount - framesBefore;
    EXPECT_GE(frames, 20) << "a busy machine may run fewer, never more";
    EXPECT_LE(frames, 63);

    press(rectOf("Canvas/Games/Popcorn").center());
    ASSERT_TRUE(runUntil([&] { return engine().scenes().activeName() == "PC1"; }));
    ASSERT_TRUE(runUntil([&] { return sdk().bannerShown(); }, 3)) << "the level screen asks for a banner";
    run(0.3);

    // Nothing pressable lies under the banner's strip.
    const float strip = engine().screen().insets().bottom;
    EXPECT_GT(strip, 40);
    for (engine::Button* b : engine().findObjectsOfType<engine::Button>()) {
        if (b->clickable() && b->gameObject().getComponentInParent<engine::Canvas>()->fitSafeArea) {
            EXPECT_GE(b->gameObject().getComponent<engine::RectTransform>()->screenRect().y, strip - 0.5f)
                << b->gameObject().path();
        }
    }

    // A 0.12 s press pours what 0.12 s of frames at 60 a second pour.
    const engine::Vec2 middle{270, 600};
    const int before = poured();
    press(middle, 0.12);
    const int pieces = poured() - before;
    // A busy machine draws fewer frames in 0.12 s; the cap is what an upper bound can check.
    EXPECT_GE(pieces, 1);
    EXPECT_LE(pieces, 11) << "one piece per frame, frames capped at 60 a second";

    // An interstitial covers the game: no frames, no pouring under its clicks, no jump after.
    ads::AdService::instance->ShowInterstitial();
    ASSERT_TRUE(runUntil([&] { return engine().covered(); }, 2));
    const int coveredFrame = engine().time().frameCount;
    const double coveredTime = engine().time().time;
    const int piecesUnder = poured();
    press(middle, 0.3);
    escape();  // no close button yet: nothing happens
    EXPECT_TRUE(engine().covered());
    ASSERT_TRUE(runUntil([&] { return sdk().closeButtonShown(); }, 4));
    EXPECT_EQ(engine().time().frameCount, coveredFrame) << "the game's frame loop stands still";
    EXPECT_EQ(poured(), piecesUnder) << "no click reaches the level under the advert";
    engine::GameObject* close = engine().find("TestAdOverlay/Card/Face/Close");
    ASSERT_NE(close, nullptr);
    press(close->getComponent<engine::RectTransform>()->screenRect().center());
    EXPECT_FALSE(engine().covered());
    EXPECT_EQ(poured(), piecesUnder) << "the click on the X pours nothing";
    run(0.1);
    EXPECT_LT(engine().time().time - coveredTime, 0.3) << "it goes on with ordinary frame times";
    EXPECT_EQ(engine().scenes().activeName(), "PC1");

    // Escape closes the next one once its close button shows, and the menu never sees it.
    ads::AdService::instance->ShowInterstitial();
    ASSERT_TRUE(runUntil([&] { return sdk().closeButtonShown(); }, 4));
    escape();
    EXPECT_FALSE(engine().covered());
    run(0.3);
    EXPECT_EQ(engine().scenes().activeName(), "PC1") << "Escape stayed with the advert";
}

}  // namespace
