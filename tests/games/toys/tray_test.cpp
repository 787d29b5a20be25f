// The tray level screen: its labels, the cycle of six trays, the next button at 10 s, the coins
// paid by Next only and the advert moments.
#include <gtest/gtest.h>

#include "games/toys/scene_manager.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "tests/games/squeeze/toy_fixture.h"

namespace {

namespace keys = shell::keys;
using games::toys::Scene_Manager;
using toy_test::kFrame;

// Runs Scene_Manager on a minimal canvas. The six tray names open this same scene, so after a move
// only the active scene's name tells which tray it is.
struct Tray : toy_test::ToyFixture {
    engine::LogCapture quiet;  // the SDK refuses adverts asked for before it has started
    // May be called several times in one test: each call replaces the session, so stored values
    // and recorded adverts start afresh. The beforeOpen function fills the store before the scene
    // opens, in time for the values Scene_Manager reads at its start.
    void open(const std::function<void(engine::SettingsStore&)>& beforeOpen = {}) {
        start(std::string(toy_test::kCamera) + R"(
object "Ads" { AdService { } }
object "Canvas" {
    Scene_Manager { Leveltext = @Canvas/Level  NextLevelText = @Canvas/Next  ButtonNext = @Canvas/NextButton }
    object "Level" { Text { } }
    object "Next" { Text { } }
    object "NextButton" { active = false }
}
)",
              {"Tray1", "Tray2", "Tray3", "Tray4", "Tray5", "Tray6"}, beforeOpen);
        frames();
    }
    Scene_Manager& tray() { return component<Scene_Manager>("Canvas"); }
    std::string label(const std::string& path) { return component<engine::Text>(path).text(); }
    int adverts(const std::string& what) {
        int n = 0;
        // The cast to a reference throws if the service is not the simulated SDK, so a wrong setup
        // cannot pass as zero adverts.
        for (const auto& call : dynamic_cast<engine::SimulatedAdSdk&>(*engine().service<engine::AdSdk>()).calls())
            n += call.what == what;
        return n;
    }
    // The default of -1 tells a key that was never stored from a stored 0.
    int stored(const char* key) { return store().GetInt(key, -1); }
};

TEST_F(Tray, AFreshStoreShowsOneAndTwoAndTheFirstNextStoresTrayTwo) {
    open();
    EXPECT_EQ(label("Canvas/Level"), "1");
    EXPECT_EQ(label("Canvas/Next"), "2");
    EXPECT_EQ(adverts("showBanner"), 1);
    tray()._LoadNextScene(0);
    EXPECT_EQ(stored(keys::traynumber), 2);
    EXPECT_EQ(stored(keys::Score), 2);
    EXPECT_EQ(stored(keys::NextLevel), 3);
    EXPECT_EQ(stored(keys::TotalCoins), 100);
    EXPECT_EQ(adverts("showInterstitial"), 1);
    // The values are in the store as soon as the call returns, but the scene changes on the next
    // frame.
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "Tray2");
}

TEST_F(Tray, NextAndSkipGoRoundTheSixTrays) {
    // In the row 3, 6, 1 the tray read 3 at its start, but the stored 6 makes it wrap to 1. In the
    // row 3, 5, 4 the stored 5 does not wrap, so the result is 3 + 1 = 4 and not 6.
    struct Row {
        int storedAtStart;
        int storedBeforeMove;  // another writer may change it while the tray is open
        int next;
    };
    // The stored value decides only whether 6 wraps; otherwise the number read at start goes up.
    const Row rows[] = {{1, 1, 2}, {5, 5, 6}, {6, 6, 1}, {3, 6, 1}, {3, 5, 4}};
    for (bool skip : {false, true})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(skip ? "skip" : "next") + " from " + std::to_string(r.storedAtStart));
            open([&](engine::SettingsStore& s) { s.SetInt(keys::traynumber, r.storedAtStart); });
            EXPECT_EQ(tray().tray_num, r.storedAtStart);
            store().SetInt(keys::traynumber, r.storedBeforeMove);
            // The argument 7 must not influence the move; other tests pass 0.
            if (skip) tray().OnSkip();
            else tray()._LoadNextScene(7);
            EXPECT_EQ(stored(keys::traynumber), r.next);
            frames();
            EXPECT_EQ(engine().scenes().activeName(), "Tray" + std::to_string(r.next));
        }
}

TEST_F(Tray, TheNextButtonShowsTenSecondsAfterTheStartWhateverThePlayerDoes) {
    open();
    input().pointerDown({270, 480});
    frames();
    input().pointerUp({270, 480});
    ASSERT_TRUE(until([&] { return object("Canvas/NextButton")->activeSelf(); }, 11));
    // The button can only appear on a frame, hence the tolerance of one and a half frames. The
    // press before it must neither hasten nor delay it.
    EXPECT_NEAR(now(), Scene_Manager::kNextButtonDelay, 1.5 * kFrame);
}

TEST_F(Tray, NextPaysAHundredOverTheTotalReadAtStartAndSkipPaysNothing) {
    auto coins250 = [](engine::SettingsStore& s) {
        s.SetInt(keys::TotalCoins, 250);
        s.SetInt(keys::Score, 8);
        s.SetInt(keys::NextLevel, 9);
    };
    open(coins250);
    // Written after the tray has read 250 at its start. Next stores 250 + 100 = 350 and so
    // overwrites the 900.
    store().SetInt(keys::TotalCoins, 900);
    tray()._LoadNextScene(0);
    EXPECT_EQ(stored(keys::TotalCoins), 350) << "not read again";
    EXPECT_EQ(stored(keys::Score), 9);
    EXPECT_EQ(stored(keys::NextLevel), 10);

    // Opening again brings a new session, so the interstitial of the first half is not counted in
    // the checks below.
    open(coins250);
    tray().OnSkip();
    EXPECT_EQ(stored(keys::TotalCoins), 250);
    EXPECT_EQ(stored(keys::Score), 9);
    EXPECT_EQ(stored(keys::NextLevel), 10);
    EXPECT_EQ(adverts("showRewardedVideo"), 1);
    EXPECT_EQ(adverts("showInterstitial"), 0);
}

TEST_F(Tray, RetryAsksForAnInterstitialAndGoesBackToTheMainMenu) {
    open();
    tray().OnRetry();
    EXPECT_EQ(adverts("showInterstitial"), 1);
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
    EXPECT_EQ(stored(keys::traynumber), -1) << "nothing stored";
}

}  // namespace
