// The soap level screen and its panels: coins of a win, the counters each panel advances and
// where they wrap, the scenes the buttons open.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "games/soap/game_ui.h"
#include "games/soap/in_game_panel.h"
#include "games/soap/level_complete_panel.h"
#include "games/soap/start_scene.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/games/soap/panel_scene.h"
#include "tests/games/soap/soap_fixture.h"

using games::soap::GameUIsoapcutting;
using games::soap::InGamesoapcutting;
using games::soap::LevelCompletesoapcutting;
using games::soap::StartScenesoapcutting;

namespace {

// Plays the level screen and its panels in a headless session and reads the outcome from stored
// counters, active flags, labels, the active scene and the simulated advert calls. Tests on the
// shared fixture begin with the scene open and one frame stepped. Table tests, and those that must
// seed the store before that frame, build their own session, since a press may leave the scene.
// Panel methods are called directly and change the store at once, while a scene change is checked
// after one more frame.
struct PanelTest : ::testing::Test {
    soap_test::Fixture fx{soap_test::kPanelScene};
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the accessors below don't
        // dereference null when the scene failed to open.
        ASSERT_TRUE(fx.opened()) << fx.errors();
        // The level screen has taken its copy of the coin total by the end of this frame; store
        // writes made later in a test come after that copy.
        fx.frames(1);
    }
    // Looked up afresh on each call and dereferenced unchecked: the active scene must still hold
    // the object, so call it before the frame that switches to a stub scene.
    GameUIsoapcutting& ui() { return *fx.component<GameUIsoapcutting>("Canvas"); }
    LevelCompletesoapcutting& complete() { return *fx.component<LevelCompletesoapcutting>("Canvas/Complete"); }
    // The default of -1 is a value the counters don't take here, so a key that was never written
    // stands apart from a stored 0.
    int stored(const char* key, int fallback = -1) { return fx.store().GetInt(key, fallback); }
    // An empty value leaves the key as it is and does not erase it, so a "nothing stored" case has
    // to run before anything writes that key.
    void storeIf(const char* key, std::optional<int> value) {
        if (value) fx.store().SetInt(key, *value);
    }
};

TEST_F(PanelTest, FirstWinOnAFreshStorePaysAndOpensLevelTwo) {
    EXPECT_EQ(fx.engine().time().targetFrameRate, 60);
    ui().LevelCompleted();
    EXPECT_EQ(stored("TotalCoins"), 100);
    EXPECT_EQ(ui().Coins, 100);
    EXPECT_TRUE(fx.object("Canvas/Complete")->activeSelf());
    EXPECT_FALSE(fx.object("Canvas/InGame")->activeSelf());
    EXPECT_FALSE(fx.object("Canvas/Fail")->activeSelf());
    EXPECT_EQ(fx.component<engine::Text>("Canvas/Complete/Coins")->text(), "100");
    EXPECT_EQ(complete().SC_num, 1);
    EXPECT_EQ(stored("level"), 1);
    EXPECT_EQ(stored("LevelCompleteads"), 1);

    // Next runs on the panel LevelCompleted has just opened. With no SCnumber stored it counts
    // from 1, hence 2 here and SC2 a frame later.
    complete().Next();
    EXPECT_EQ(stored("SCnumber"), 2);
    EXPECT_EQ(stored("Score"), 2) << "on from 1 and 2";
    EXPECT_EQ(stored("NextLevel"), 3);
    fx.frames(1);
    EXPECT_EQ(fx.activeScene(), "SC2");
}

TEST_F(PanelTest, CoinsAddToTheTotalReadWhenTheLevelStarted) {
    // The screen pays on top of its own copy, so a change made during the level is overwritten.
    ASSERT_EQ(ui().Coins, 0);
    // Written after the first frame, when Coins is already 0. The win then stores 0 + 100 = 100; a
    // fresh read would have given 1000.
    fx.store().SetInt("TotalCoins", 900);
    ui().LevelCompleted();
    EXPECT_EQ(stored("TotalCoins"), 100);
}

TEST_F(PanelTest, OpeningThePanelAdvancesLevelAndAdvertCounters) {
    struct Case {
        std::optional<int> level, ads;
        int levelAfter, adsAfter;
    };
    // All cases share one store, so the empty one comes first. Level counts up to 15 and then
    // restarts at 1, the advert counter up to 5 and then at 0; 20 and 7 show that values already
    // past the limit restart too.
    for (const Case& c : {Case{std::nullopt, std::nullopt, 1, 1}, Case{14, 4, 15, 5}, Case{15, 5, 1, 0}, Case{20, 7, 1, 0}}) {
        storeIf("level", c.level);
        storeIf("LevelCompleteads", c.ads);
        // The panel is still open from the previous round, and the counters move on opening, so it
        // is closed first. No frame is stepped: the counting happens inside setActive(true).
        fx.object("Canvas/Complete")->setActive(false);
        fx.object("Canvas/Complete")->setActive(true);
        EXPECT_EQ(stored("level"), c.levelAfter) << "level " << c.level.value_or(-1);
        EXPECT_EQ(stored("LevelCompleteads"), c.adsAfter) << "ads " << c.ads.value_or(-1);
    }
}

TEST(SoapScreens, NextAndSkipWrapTheSoapLevelAfterSix) {
    struct Case {
        std::optional<int> stored;
        int next;
    };
    using Op = void (LevelCompletesoapcutting::*)();
    // Member pointers run both buttons through the same table. An absent number counts as 1 and
    // gives 2, while 6 goes back to 1.
    for (Op op : {Op{&LevelCompletesoapcutting::Next}, Op{&LevelCompletesoapcutting::skip}})
        for (const Case& c : {Case{std::nullopt, 2}, Case{3, 4}, Case{5, 6}, Case{6, 1}}) {
            soap_test::Fixture local{soap_test::kPanelScene};
            ASSERT_TRUE(local.opened()) << local.errors();
            if (c.stored) local.store().SetInt("SCnumber", *c.stored);
            local.frames(1);
            auto* panel = local.component<LevelCompletesoapcutting>("Canvas/Complete");
            // Next adds to values the panel copies when it opens, so it is opened before either
            // button is pressed.
            local.object("Canvas/Complete")->setActive(true);
            (panel->*op)();
            EXPECT_EQ(local.store().GetInt("SCnumber", -1), c.next) << "from " << c.stored.value_or(-1);
            local.frames(1);
            // The scene name is built from the number just stored, so the counter and the scene
            // opened must agree; the fixture has stubs for SC1 to SC6.
            EXPECT_EQ(local.activeScene(), "SC" + std::to_string(c.next));
        }
}

TEST_F(PanelTest, NextAddsToTheLabelsItReadAtOpeningSkipReadsThemFresh) {
    fx.store().SetInt("Score", 4);
    fx.store().SetInt("NextLevel", 5);
    fx.object("Canvas/Complete")->setActive(true);
    // Both keys change behind the open panel to tell a stored value from a copy: Score goes 10 + 1
    // = 11, while NextLevel goes 5 + 1 = 6 and the 20 is overwritten.
    fx.store().SetInt("Score", 10);
    fx.store().SetInt("NextLevel", 20);
    complete().Next();
    EXPECT_EQ(stored("Score"), 11);     // the stored value plus 1
    EXPECT_EQ(stored("NextLevel"), 6);  // the copy taken at opening plus 1
    EXPECT_EQ(complete().shownLevel, 11);
    EXPECT_EQ(complete().shownNextLevel, 6);

    // No frame has passed since Next, so the level scene is still loaded and the same panel can be
    // used again; skip goes on from the stored 11 and 6.
    complete().skip();
    EXPECT_EQ(stored("Score"), 12);
    EXPECT_EQ(stored("NextLevel"), 7);
}

TEST_F(PanelTest, SkipNeedsNoOpenedPanel) {
    fx.store().SetInt("SCnumber", 4);
    // The panel is found and used while inactive. With Score and NextLevel absent, skip counts
    // from 1 and 2, which gives the 2 and 3 below.
    complete().skip();
    EXPECT_EQ(stored("SCnumber"), 5);
    EXPECT_EQ(stored("Score"), 2);
    EXPECT_EQ(stored("NextLevel"), 3);
    EXPECT_EQ(stored("level"), -1);  // the panel never opened
}

TEST_F(PanelTest, DoubleRewardIsAskedForOncePerPanel) {
    fx.object("Canvas/Complete")->setActive(true);
    auto* button = fx.component<engine::Button>("Canvas/Complete/Double");
    // The click travels through the onClick entry in the scene text to Adss, so this covers the
    // wiring as well as the method.
    button->click();
    EXPECT_EQ(fx.store().GetString("Rewarded", ""), "Double");
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(button->clickable());
    // Emptied so that a second request would show: had the disabled button still reached Adss,
    // "Double" would be back.
    fx.store().SetString("Rewarded", "");
    button->click();
    EXPECT_EQ(fx.store().GetString("Rewarded", ""), "");
    EXPECT_EQ(stored("TotalCoins"), -1);  // no coins follow
}

TEST_F(PanelTest, CoinLabelFollowsTheStoredTotalEveryFrame) {
    fx.object("Canvas/Complete")->setActive(true);
    // The label has already had a frame with the panel open, so 777 can appear only if it is
    // refreshed again later, not just at opening.
    fx.frames(1);
    fx.store().SetInt("TotalCoins", 777);
    fx.frames(1);
    EXPECT_EQ(fx.component<engine::Text>("Canvas/Complete/Coins")->text(), "777");
}

TEST_F(PanelTest, TapToPlayShowsTheLevelLabels) {
    fx.store().SetInt("Score", 7);
    fx.store().SetInt("NextLevel", 8);
    // The fixture runs with logging quiet, so the level is raised before the tap; otherwise the
    // Info line checked below would not be logged.
    engine::setLogLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    ui().TapToPlay();
    // The log level is shared by the whole process, so it is put back before the checks to keep
    // later tests quiet.
    engine::setLogLevel(engine::LogLevel::None);
    EXPECT_TRUE(fx.object("Canvas/InGame")->activeSelf());
    EXPECT_EQ(stored("once"), 1);
    EXPECT_EQ(fx.component<engine::Text>("Canvas/InGame/Level")->text(), "7");
    EXPECT_EQ(fx.component<engine::Text>("Canvas/InGame/Next")->text(), "8");
    EXPECT_TRUE(log.contains("7", engine::LogLevel::Info));
    EXPECT_EQ(InGamesoapcutting::instance.get(), fx.component<InGamesoapcutting>("Canvas/InGame"));
}

TEST(SoapScreens, FailedPanelSwapsThePanelsAndAdvancesItsCounter) {
    struct Case {
        std::optional<int> stored;
        int after;
    };
    // The counter runs up to 3 and then returns to 0: 2 becomes 3, 3 becomes 0, and 9, already
    // past the limit, becomes 0 as well.
    for (const Case& c : {Case{std::nullopt, 1}, Case{2, 3}, Case{3, 0}, Case{9, 0}}) {
        soap_test::Fixture local{soap_test::kPanelScene};
        ASSERT_TRUE(local.opened()) << local.errors();
        if (c.stored) local.store().SetInt("LevelFailads", *c.stored);
        local.frames(1);
        local.component<GameUIsoapcutting>("Canvas")->LevelFailed();
        EXPECT_TRUE(local.object("Canvas/Fail")->activeSelf());
        EXPECT_FALSE(local.object("Canvas/Complete")->activeSelf());
        local.frames(1);  // the counter moves on the panel's first frame
        EXPECT_EQ(local.store().GetInt("LevelFailads", -1), c.after) << "from " << c.stored.value_or(-1);
    }
}

TEST(SoapScreens, ButtonsOpenTheirScenes) {
    struct Case {
        const char* what;
        std::function<void(soap_test::Fixture&)> press;
        std::optional<int> level;
        const char* scene;
    };
    auto complete = [](soap_test::Fixture& f) { return f.component<LevelCompletesoapcutting>("Canvas/Complete"); };
    auto ui = [](soap_test::Fixture& f) { return f.component<GameUIsoapcutting>("Canvas"); };
    auto start = [](soap_test::Fixture& f) { return f.component<StartScenesoapcutting>("Start"); };
    // The start screen opens the scene named after the stored level. No level gives "1", 20 still
    // gives "20", and 21 is past the last one and falls back to "1".
    const Case cases[] = {
        {"Home", [&](soap_test::Fixture& f) { complete(f)->Home(); }, {}, "MainMenu"},
        {"DelayScene", [&](soap_test::Fixture& f) { complete(f)->DelayScene(); }, {}, "Idle Spiro"},
        {"level screen Next", [&](soap_test::Fixture& f) { ui(f)->Next(); }, {}, "LoadingScene"},
        {"start screen, no level", [&](soap_test::Fixture& f) { start(f)->OnPlayer(); }, {}, "1"},
        {"start screen, level 20", [&](soap_test::Fixture& f) { start(f)->OnPlayer(); }, 20, "20"},
        {"start screen, level 21", [&](soap_test::Fixture& f) { start(f)->OnPlayer(); }, 21, "1"},
    };
    for (const Case& c : cases) {
        soap_test::Fixture f{soap_test::kPanelScene};
        ASSERT_TRUE(f.opened()) << f.errors();
        // Stored before the first frame and left out when the case has no level, so that case
        // meets a store without the key.
        if (c.level) f.store().SetInt("level", *c.level);
        f.frames(1);
        c.press(f);
        f.frames(1);
        EXPECT_EQ(f.activeScene(), c.scene) << c.what;
        if (c.level) {
            EXPECT_EQ(f.store().GetInt("level", -1), *c.level) << c.what << ": read, not written";
        }
    }
}

TEST(SoapScreens, RetryAndRestartReloadTheLevel) {
    using Press = std::function<void(soap_test::Fixture&)>;
    const Press presses[] = {
        [](soap_test::Fixture& f) { f.component<GameUIsoapcutting>("Canvas")->Restart(); },
        [](soap_test::Fixture& f) { f.component<GameUIsoapcutting>("Canvas")->Retry(); },
        [](soap_test::Fixture& f) { f.component<LevelCompletesoapcutting>("Canvas/Complete")->Retry(); },
    };
    for (const Press& press : presses) {
        soap_test::Fixture f{soap_test::kPanelScene};
        ASSERT_TRUE(f.opened()) << f.errors();
        f.frames(1);
        // The reloaded scene has the same name, so the name alone would prove nothing. Opening the
        // in-game panel leaves a mark that a real reload wipes out.
        f.component<GameUIsoapcutting>("Canvas")->TapToPlay();
        press(f);
        f.frames(1);
        EXPECT_EQ(f.activeScene(), "Fixture");
        EXPECT_FALSE(f.object("Canvas/InGame")->activeSelf());  // a fresh copy of the level
    }
}

// The advert requests of the soap screens, in the order the player meets them.
std::vector<std::string> advertCalls(soap_test::Fixture& f) {
    std::vector<std::string> shown;
    auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(f.engine().service<engine::AdSdk>());
    // A readable entry instead of an empty list, so a comparison with expected calls fails with
    // the reason in its output.
    if (!sdk) return {"no simulated SDK"};
    // rfind with position 0 is a prefix test; it keeps the show and hide requests in call order
    // and drops the other SDK calls.
    for (const std::string& call : sdk->callTexts())
        if (call.rfind("show", 0) == 0 || call.rfind("hide", 0) == 0) shown.push_back(call);
    return shown;
}

TEST_F(PanelTest, AdvertsAreAskedForAtTheirMoments) {
    using Calls = std::vector<std::string>;
    // The list grows over the whole session, so each later expectation repeats the earlier calls
    // and adds the new ones at the end.
    EXPECT_EQ(advertCalls(fx), (Calls{"showBanner", "showBanner"}));  // game manager and level screen
    ui().LevelCompleted();
    EXPECT_EQ(advertCalls(fx), (Calls{"showBanner", "showBanner", "showInterstitial", "hideBanner"}));
    complete().Adss();
    complete().skip();
    EXPECT_EQ(advertCalls(fx),
              (Calls{"showBanner", "showBanner", "showInterstitial", "hideBanner", "showRewardedVideo", "showRewardedVideo"}));
}

TEST(SoapScreens, OtherButtonsAskForTheirAdverts) {
    using Calls = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(soap_test::Fixture&)> press;
        const char* advert;  // null: none
    };
    const Case cases[] = {
        {"failed", [](soap_test::Fixture& f) { f.component<GameUIsoapcutting>("Canvas")->LevelFailed(); }, "showInterstitial"},
        {"retry", [](soap_test::Fixture& f) { f.component<LevelCompletesoapcutting>("Canvas/Complete")->Retry(); },
         "showInterstitial"},
        {"home", [](soap_test::Fixture& f) { f.component<LevelCompletesoapcutting>("Canvas/Complete")->Home(); },
         "showInterstitial"},
        {"spiro toy", [](soap_test::Fixture& f) { f.component<LevelCompletesoapcutting>("Canvas/Complete")->DelayScene(); },
         nullptr},
        {"next", [](soap_test::Fixture& f) { f.component<LevelCompletesoapcutting>("Canvas/Complete")->Next(); }, nullptr},
    };
    for (const Case& c : cases) {
        soap_test::Fixture f{soap_test::kPanelScene};
        ASSERT_TRUE(f.opened()) << f.errors();
        f.frames(1);
        // The banners of the first frame are already listed, so the press is judged by what it
        // adds: one call, or none where the advert is null.
        const size_t before = advertCalls(f).size();
        c.press(f);
        const Calls after = advertCalls(f);
        // Fatal on a mismatch, so back() below is read only when the press really added a call.
        ASSERT_EQ(after.size(), before + (c.advert ? 1 : 0)) << c.what;
        if (c.advert) {
            EXPECT_EQ(after.back(), c.advert) << c.what;
        }
    }
}

TEST(SoapScreens, WithAdvertsOffSkipAndDoubleRewardStillWork) {
    soap_test::Fixture f{soap_test::kPanelScene};
    ASSERT_TRUE(f.opened()) << f.errors();
    // Must be stored before the first frame, because that is when the two banners are requested;
    // any later and the list would not be empty at the end.
    f.store().SetInt("RemoveAds", 1);
    f.frames(1);
    auto* panel = f.component<LevelCompletesoapcutting>("Canvas/Complete");
    f.object("Canvas/Complete")->setActive(true);
    // The reward request is recorded and the button disabled without a video being shown, and skip
    // below likewise moves on to SC2.
    panel->Adss();
    EXPECT_EQ(f.store().GetString("Rewarded", ""), "Double");
    EXPECT_FALSE(f.component<engine::Button>("Canvas/Complete/Double")->interactable);
    panel->skip();
    f.frames(1);
    EXPECT_EQ(f.activeScene(), "SC2");
    EXPECT_TRUE(advertCalls(f).empty());
}

TEST(SoapScreens, PrivacyButtonsOpenTheirPages) {
    soap_test::Fixture f{soap_test::kPanelScene};
    ASSERT_TRUE(f.opened()) << f.errors();
    f.frames(1);
    f.component<GameUIsoapcutting>("Canvas")->PrivacyPolicy();
    f.component<StartScenesoapcutting>("Start")->privacypolicy();  // no page of its own: the shared one
    // Requests are listed in the order made: the level screen uses the soap game's own settings
    // entry, the start screen the general one.
    const auto& opened = f.engine().service<engine::Browser>()->requested();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/soap-privacy", "https://example.com/privacy"}));
}

}  // namespace
