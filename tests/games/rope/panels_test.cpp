// The rope level screen and its panels: the tap-to-play gate, the coins of a win, the counters
// that Next and Skip advance and where they wrap, the advert counter, the double reward, and
// the scenes each operation opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "games/rope/game_manager.h"
#include "games/rope/game_ui.h"
#include "games/rope/level_complete.h"
#include "games/rope/level_fail.h"
#include "games/rope/menu.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_file.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/games/rope/panel_scene.h"
#include "tests/games/rope/rope_fixture.h"

using games::rope::GameManagerRopUnroll;
using games::rope::GameUIRopUnroll;
using games::rope::LevelComplete;

namespace {

// Needs the target folder to exist already, which pictures() sees to. A failed ASSERT_TRUE returns
// from this helper only, so the failure is recorded while the calling code carries on.
void writePicture(const testing_support::TempContent& content, const std::string& path, int w, int h) {
    engine::Image image;
    image.width = w;
    image.height = h;
    // Four bytes per pixel, all 255, give a plain opaque white picture; the tests look only at its
    // size.
    image.rgba.assign(static_cast<size_t>(w * h * 4), 255);
    std::string error;
    ASSERT_TRUE(engine::writePng(content.root() + "/" + path, image, error)) << error;
}

// Handed to the fixture as its Prepare step, so the files are on disk before the scene that names
// them opens. a.png and b.png differ in size, so a test can tell that one of the two was applied;
// c.png is the only smiley, so its size is certain.
void pictures(const testing_support::TempContent& content, engine::Engine&) {
    std::filesystem::create_directories(content.root() + "/sprites");
    writePicture(content, "sprites/a.png", 40, 20);
    writePicture(content, "sprites/b.png", 60, 30);
    writePicture(content, "sprites/c.png", 24, 24);
}

// A panel scene opened under `name`; `before` runs on the store before the first frame (the
// screens read it on their first frame).
struct Level {
    rope_test::Fixture fx;
    // A name other than "Fixture" still puts the scene at build index 2, after the stubs Zero and
    // One. The scene is checked with EXPECT because gtest's ASSERT macros return from the function
    // and cannot be used in a constructor.
    explicit Level(const std::vector<std::pair<const char*, int>>& before = {}, const std::string& name = "Fixture")
        : fx(rope_test::kPanelScene, name, pictures) {
        EXPECT_TRUE(fx.opened()) << fx.errors();
        for (const auto& [key, value] : before) fx.store().SetInt(key, value);
        fx.frames(1);
    }
    // Dereferenced without a check, as in complete(): call these only while the panel scene is the
    // open one. The stub scenes have no Canvas, and component() gives null for a path it cannot
    // find.
    GameUIRopUnroll& ui() { return *fx.component<GameUIRopUnroll>("Canvas"); }
    LevelComplete& complete() { return *fx.component<LevelComplete>("Canvas/Complete"); }
    // Reads the object's own flag, not its parents': a button under a hidden InGame still counts
    // as shown until it is switched off itself.
    bool shown(const char* path) { return fx.object(path)->activeSelf(); }
    // Opens the complete panel as the turned object does; it starts on the next frame.
    void openComplete() {
        fx.object("Canvas/Complete")->setActive(true);
        fx.frames(1);
    }
    // The advertising calls made so far ("showBanner", "hideBanner", ...), set-up calls left out.
    std::vector<std::string> adverts() {
        // Stays empty when the advertising service is not the simulated one, since the cast then
        // gives null. Calls are kept in the order they were made, which the tests compare exactly.
        std::vector<std::string> calls;
        if (auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(fx.engine().service<engine::AdSdk>()))
            for (const std::string& call : sdk->callTexts())
                if (call.rfind("show", 0) == 0 || call.rfind("hide", 0) == 0) calls.push_back(call);
        return calls;
    }
    std::string text(const char* path) { return fx.component<engine::Text>(path)->text(); }
};

using Calls = std::vector<std::string>;

TEST(RopeScreen, TheGateShowsUntilItHasBeenPassedOnce) {
    Level first;
    EXPECT_FALSE(first.shown("Canvas/InGame"));
    // stored() falls back to -1, so this means the key has not been written yet, as opposed to
    // holding 0.
    EXPECT_EQ(first.fx.stored("once"), -1);
    first.ui().TapToPlay();
    EXPECT_TRUE(first.shown("Canvas/InGame"));
    EXPECT_EQ(first.fx.stored("once"), 1);

    Level later({{"once", 1}});
    EXPECT_TRUE(later.shown("Canvas/InGame")) << "straight into play";
}

TEST(RopeScreen, ShowsTheStoredLevelNumbersAndAsksForTheBanner) {
    Level level({{"Score", 12}, {"NextLevel", 13}});
    EXPECT_EQ(level.text("Canvas/InGame/Level"), "12");
    EXPECT_EQ(level.text("Canvas/InGame/Next"), "13");
    EXPECT_EQ(level.adverts(), Calls{"showBanner"});
    // Zero, One and Fixture take build indices 0, 1 and 2, so a level opened as Fixture gives 2 -
    // 1 = 1.
    EXPECT_EQ(GameManagerRopUnroll::Instance->levelno, 1) << "one below its build index";
}

// The slot goes to whichever manager comes first and is not handed on: after First is gone, the
// newly added Third gets it, not Second. The frame after destroy() lets the removal be carried out
// before Third arrives.
TEST(RopeScreen, TheFirstManagerKeepsTheSlotUntilItIsGone) {
    rope_test::Fixture fx(R"(
object "First" { GameManagerRopUnroll { } }
object "Second" { GameManagerRopUnroll { } }
)");
    ASSERT_TRUE(fx.opened()) << fx.errors();
    fx.frames(1);
    EXPECT_EQ(GameManagerRopUnroll::Instance.get(), fx.component<GameManagerRopUnroll>("First"));
    fx.engine().destroy(fx.object("First"));
    fx.frames(1);
    auto* third = fx.engine().createObject("Third")->addComponent<GameManagerRopUnroll>();
    EXPECT_EQ(GameManagerRopUnroll::Instance.get(), third);
}

TEST(RopeScreen, TheWinPaysOneHundredOnTopOfTheTotalReadAtTheStart) {
    Level level({{"TotalCoins", 250}});
    level.ui().TapToPlay();
    level.openComplete();
    // Coins gained elsewhere after the start are overwritten.
    level.fx.store().SetInt("TotalCoins", 900);
    // 250 read at the start plus 100 gives 350, and the 900 written in between is lost. No frame
    // runs before the checks, so the store, the label and the hidden objects must all have changed
    // within this call.
    level.ui().LevelCompleted();
    EXPECT_EQ(level.fx.stored("TotalCoins"), 350);
    EXPECT_EQ(level.text("Canvas/Complete/Coins"), "350");
    EXPECT_TRUE(level.shown("Canvas/Complete"));
    for (const char* hidden : {"Canvas/InGame", "Canvas/Fail", "Canvas/InGame/Skip", "Canvas/InGame/Retry"})
        EXPECT_FALSE(level.shown(hidden)) << hidden;
    // The effect is a delayed call by name; it is still pending here because no frame has run
    // since the win.
    EXPECT_TRUE(level.ui().isInvoking("ParticleEffect"));
    // No interstitial: the banner of the start and its hiding by the panel only.
    EXPECT_EQ(level.adverts(), (Calls{"showBanner", "hideBanner"}));
}

TEST(RopeScreen, TheCompletePanelShowsTheStoredTotalAndRandomDecorationsAtTheirSize) {
    Level level({{"TotalCoins", 40}});
    level.openComplete();
    EXPECT_EQ(level.text("Canvas/Complete/Coins"), "40");
    level.fx.store().SetInt("TotalCoins", 75);
    level.fx.frames(1);
    EXPECT_EQ(level.text("Canvas/Complete/Coins"), "75") << "kept up to date every frame";
    auto size = [&](const char* path) { return level.fx.component<engine::RectTransform>(path)->sizeDelta; };
    const engine::Vec2 tag = size("Canvas/Complete/Tag");
    // The choice between the two tags is random, so either picture's size passes; the 10 by 10 set
    // in the scene does not.
    EXPECT_TRUE((tag.x == 40 && tag.y == 20) || (tag.x == 60 && tag.y == 30)) << tag.x << "x" << tag.y;
    EXPECT_EQ(size("Canvas/Complete/Smiley").x, 24);
}

struct CounterCase {
    std::optional<int> stored;  // "ROPnumber" before the level
    int next;                   // the level opened
};
// An unset counter behaves like 1, so both lead to 2; otherwise the counter goes up by one, and 5
// wraps to 1.
const CounterCase kCounterCases[] = {{std::nullopt, 2}, {1, 2}, {3, 4}, {4, 5}, {5, 1}};

// Leaves "ROPnumber" out altogether for an empty optional, so that the default is exercised and
// not a stored value. Score 7 and NextLevel 8 should come out as 8 and 9.
std::vector<std::pair<const char*, int>> counters(std::optional<int> rop) {
    std::vector<std::pair<const char*, int>> keys{{"Score", 7}, {"NextLevel", 8}};
    if (rop) keys.emplace_back("ROPnumber", *rop);
    return keys;
}

TEST(RopeScreen, NextOpensTheFollowingRopeLevelAndAdvancesTheLabels) {
    for (const CounterCase& c : kCounterCases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "unset");
        Level level(counters(c.stored));
        level.openComplete();
        EXPECT_EQ(level.complete().ROP, c.stored.value_or(1));
        // Errors are let through just long enough for the capture to see the line logged by
        // nexxxt(), then logging is turned off again.
        engine::setLogLevel(engine::LogLevel::Error);
        engine::LogCapture log;
        level.complete().nexxxt();
        engine::setLogLevel(engine::LogLevel::None);
        EXPECT_TRUE(log.contains("Level_Num8", engine::LogLevel::Error));
        EXPECT_EQ(level.fx.stored("ROPnumber"), c.next);
        EXPECT_EQ(level.fx.stored("Score"), 8);
        EXPECT_EQ(level.fx.stored("NextLevel"), 9);
        // The scene changes on the step after the call. From then on a stub is open, so anything
        // needing the panels has to come before this.
        level.fx.frames(1);
        EXPECT_EQ(level.fx.activeScene(), "ROP" + std::to_string(c.next));
    }
}

// Uses the same cases as Next, but the complete panel is never opened: the screen itself advances
// the counters. They are checked straight after the call, with the rewarded video only asked for
// and no frame run in which it could finish.
TEST(RopeScreen, SkipMovesOnFromTheStoredCounterWithoutWaitingForTheAdvert) {
    for (const CounterCase& c : kCounterCases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "unset");
        Level level(counters(c.stored));
        level.ui().OnSkip();
        EXPECT_EQ(level.fx.stored("ROPnumber"), c.next);
        EXPECT_EQ(level.ui().ROP, c.next);
        EXPECT_EQ(level.fx.stored("Score"), 8);
        EXPECT_EQ(level.fx.stored("NextLevel"), 9);
        EXPECT_EQ(level.adverts(), (Calls{"showBanner", "showRewardedVideo"}));
        level.fx.frames(1);
        EXPECT_EQ(level.fx.activeScene(), "ROP" + std::to_string(c.next));
    }
}

TEST(RopeScreen, TheAdvertCounterCyclesOneTwoZero) {
    Level level;
    level.openComplete();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        level.complete().AdsComplete();
        seen.push_back(level.fx.stored("LevelCompleteads"));
    }
    // The counter counts up modulo 3 from an unset key: 1, 2, then 3 becomes 0, then 1 again.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(level.fx.stored("TotalCoins"), -1) << "nothing else happens";
}

// Pressing the button only records "Double" under "Rewarded" and asks for the video; the total
// stays at 100 because the request itself pays nothing.
TEST(RopeScreen, TheDoubleRewardAsksForAnAdvertAndDisablesItselfWithoutCoins) {
    Level level({{"TotalCoins", 100}});
    level.openComplete();
    level.complete().Adss();
    EXPECT_EQ(level.fx.store().GetString("Rewarded", ""), "Double");
    EXPECT_FALSE(level.fx.component<engine::Button>("Canvas/Complete/Double")->interactable);
    EXPECT_EQ(level.fx.stored("TotalCoins"), 100);
    EXPECT_EQ(level.adverts().back(), "showRewardedVideo");
}

TEST(RopeScreen, AFailShowsTheFailPanelWithAnInterstitialAndNoCoins) {
    // With "once" stored the level starts with InGame shown, so finding it hidden later is the
    // work of LevelFailed() and not of the gate.
    Level level({{"TotalCoins", 30}, {"once", 1}});
    level.ui().LevelFailed();
    EXPECT_TRUE(level.shown("Canvas/Fail"));
    for (const char* hidden : {"Canvas/InGame", "Canvas/Complete", "Canvas/InGame/Skip", "Canvas/InGame/Retry"})
        EXPECT_FALSE(level.shown(hidden)) << hidden;
    level.fx.frames(1);  // the fail panel starts
    // The order matters: the interstitial is asked for by the fail itself, and the banner is
    // hidden only after that, once the panel has started.
    EXPECT_EQ(level.adverts(), (Calls{"showBanner", "showInterstitial", "hideBanner"}));
    EXPECT_EQ(level.fx.stored("TotalCoins"), 30);
    games::rope::LevelFail::instance->retry();
    EXPECT_EQ(level.adverts().back(), "showInterstitial");
    level.fx.frames(1);
    EXPECT_EQ(level.fx.activeScene(), "Fixture");
}

TEST(RopeScreen, EachWayOutOpensItsScene) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they
        // reach the level through the argument or the static Instance.
        void (*act)(Level&);
        const char* opens;
        bool reopened;  // the scene was opened again (a new screen)
    };
    // Build order is Zero, One, Fixture, Three, hence "One" for one below and "Three" for one
    // above. The numbered next finds no number in the name "Fixture" and leaves the scene as it
    // is.
    const Case cases[] = {
        {"Restart", [](Level& l) { l.ui().Restart(); }, "Fixture", true},
        {"Retry", [](Level& l) { l.ui().Retry(); }, "Fixture", true},
        {"manager retrylevel: one below", [](Level&) { GameManagerRopUnroll::Instance->retrylevel(); }, "One", true},
        {"manager nextlevel: first this one again", [](Level&) { GameManagerRopUnroll::Instance->nextlevel(); }, "Fixture", true},
        {"menu: one above", [](Level& l) { l.fx.component<games::rope::MenuRopUnroll>("Menu")->loadnextlevel(); }, "Three", true},
        {"numbered next on a scene with a name", [](Level& l) { l.ui().Next(); }, "Fixture", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level level;
        level.ui().RC_num = 99;  // a mark that a new screen would not have
        c.act(level);
        level.fx.frames(1);
        EXPECT_EQ(level.fx.activeScene(), c.opens);
        // Only Fixture has a Canvas to ask. A reopened scene has a new screen without the 99,
        // while the last case keeps the mark, so the comparison gives false as its row expects.
        if (std::string(c.opens) == "Fixture") {
            EXPECT_EQ(level.ui().RC_num != 99, c.reopened);
        }
    }
}

// The scene's name is its number: "7" leads to "8", and "40" wraps to "1". A stub named "41"
// exists too, so going on without the wrap would show up as a wrong scene name.
TEST(RopeScreen, TheNumberedNextGoesFromFortyToOne) {
    for (const auto& [scene, opens] : {std::pair{"40", "1"}, std::pair{"7", "8"}}) {
        SCOPED_TRACE(scene);
        Level level({}, scene);
        level.ui().Next();
        level.fx.frames(1);
        EXPECT_EQ(level.fx.activeScene(), opens);
    }
}

TEST(RopeScreen, FinishParticlesPlayTheManagersEffect) {
    Level level;
    auto* confetti = level.fx.component<engine::ParticleSystem>("Manager/Confetti");
    ASSERT_NE(confetti, nullptr);
    // The scene turns playOnAwake off, so the effect is idle until finishParticles() starts it, at
    // once and without a frame in between.
    EXPECT_FALSE(confetti->isPlaying());
    GameManagerRopUnroll::Instance->finishParticles();
    EXPECT_TRUE(confetti->isPlaying());
}

}  // namespace
