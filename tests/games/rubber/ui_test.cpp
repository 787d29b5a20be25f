// The level screen: what it shows when it starts, the coin reward once per decided level, the
// stored level counter with its wrap after 5, the buttons and their advert requests, and the
// stand-alone start-up loader.
#include "games/rubber/main_menu_rubber_cut.h"
#include "platform/services/browser.h"
#include "platform/ui/button.h"
#include "shell/keys.h"
#include "tests/games/rubber/rubber_fixture.h"

using namespace rubber_test;
namespace keys = shell::keys;

namespace {

TEST_F(RubberFixture, TheScreenShowsTheStoredNumbersAndHidesTheBanner) {
    start("RC3", [](engine::SettingsStore& s) {
        s.SetInt(keys::Score, 7);
        s.SetInt(keys::NextLevel, 8);
        s.SetInt(keys::TotalCoins, 450);
        s.SetInt(keys::RCnumber, 3);
    });
    EXPECT_EQ(ui().RC_num, 3);
    EXPECT_EQ(text("Canvas/In Game/Level"), "7");
    EXPECT_EQ(text("Canvas/In Game/Next"), "8");
    EXPECT_EQ(text("Canvas/Fail/Level"), "Level - 7");
    EXPECT_EQ(text("Canvas/Complete/Coins"), "450");
    EXPECT_EQ(text("Canvas/Fail/Coins"), "450");
    EXPECT_TRUE(shown("Canvas/In Game/Level"));
    EXPECT_FALSE(shown("Canvas/In Game/Bonus"));
    EXPECT_EQ(adverts("hideBanner"), 1);
    EXPECT_EQ(adverts("showBanner"), 1) << "the level manager's first frame";
    // The complete panel's total follows the store every frame.
    store().SetInt(keys::TotalCoins, 900);
    frames();
    EXPECT_EQ(text("Canvas/Complete/Coins"), "900");
}

TEST_F(RubberFixture, SpecialLevelsShowTheirMarkInsteadOfTheLevelNumber) {
    for (const char* scene : {"RC SLN", "RC SLMS", "RC SLB"}) {
        SCOPED_TRACE(scene);
        start(scene);
        EXPECT_FALSE(shown("Canvas/In Game/Level"));
        EXPECT_TRUE(shown("Canvas/In Game/Bonus"));
        EXPECT_EQ(ui().RC_num, 1) << "no counter stored: level 1";
    }
}

// Winning pays 100 onto what is stored when the panel opens, once, however many checks follow.
TEST_F(RubberFixture, AWonLevelPaysOnceOntoTheStoredTotal) {
    objectChildren = bandObject("A", "Horizontal", 2) + bandObject("B", "Vertical", 2, "materials/red.mat", -3) +
                     bandObject("C", "Diagonal", 2, "materials/red.mat", -6);
    start("RC1", [](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 250); });
    input().onHold = true;
    frames(3);  // one band a frame: three checks are pending
    input().onHold = false;
    EXPECT_TRUE(bands().bands.empty());
    store().SetInt(keys::TotalCoins, 300);  // another game's purse moved meanwhile
    seconds(4.6f);
    EXPECT_TRUE(shown("Canvas/Complete"));
    EXPECT_FALSE(shown("Canvas/In Game"));
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 400);
    EXPECT_EQ(text("Canvas/Complete/Coins"), "400");
    EXPECT_EQ(adverts("showInterstitial"), 1);
    seconds(3);
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 400);
}

TEST_F(RubberFixture, AFailedLevelShowsItsPanelAndPaysNothing) {
    start("RC1", [](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 250); });
    ui().LevelFail();
    frames();
    EXPECT_TRUE(shown("Canvas/Fail"));
    EXPECT_FALSE(shown("Canvas/In Game"));
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 250);
    EXPECT_EQ(adverts("showInterstitial"), 1);
}

// Next and Skip store the next level (1 after 5) and open it; Skip asks for a rewarded advert
// first and moves on whatever becomes of it. The rubber band game leaves "Score" alone.
TEST_F(RubberFixture, NextAndSkipMoveOnWithTheWrapAfterFive) {
    struct Case {
        int stored;  // 0: nothing stored
        bool skip;
        int next;
    };
    const Case cases[] = {{0, false, 2}, {1, false, 2}, {4, true, 5}, {5, false, 1}, {5, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.skip ? ", skip" : ", next"));
        start("RC" + std::to_string(c.stored == 0 ? 1 : c.stored), [&](engine::SettingsStore& s) {
            if (c.stored) s.SetInt(keys::RCnumber, c.stored);
        });
        if (c.skip) ui().OnSkip();
        else ui().Next();
        EXPECT_EQ(adverts("showRewardedVideo"), c.skip ? 1 : 0);
        frames();
        EXPECT_EQ(store().GetInt(keys::RCnumber, 0), c.next);
        EXPECT_EQ(engine().scenes().activeName(), "RC" + std::to_string(c.next));
        EXPECT_EQ(store().GetInt(keys::Score, -1), -1);
        EXPECT_EQ(store().GetInt(keys::NextLevel, -1), -1);
    }
}

TEST_F(RubberFixture, SkipMovesOnWithoutAFacadeOrWithAdvertsOff) {
    withAdverts = false;
    start("RC2", [](engine::SettingsStore& s) { s.SetInt(keys::RCnumber, 2); });
    ui().OnSkip();
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "RC3");

    withAdverts = true;
    start("RC2", [](engine::SettingsStore& s) {
        s.SetInt(keys::RCnumber, 2);
        s.SetInt(keys::RemoveAds, 1);
    });
    ui().OnSkip();
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "RC3");
    EXPECT_EQ(adverts("showRewardedVideo"), 0);
}

TEST_F(RubberFixture, RestartHomeAndPrivacy) {
    start("RC4");
    ui().Restart();
    EXPECT_EQ(adverts("showInterstitial"), 1);
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "RC4") << "the same scene again";
    EXPECT_TRUE(shown("Canvas/In Game"));

    ui().Home();
    EXPECT_EQ(adverts("showInterstitial"), 2);
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");

    start("RC4");
    ui().PP();
    EXPECT_EQ(engine().service<engine::Browser>()->requested(), (std::vector<std::string>{"https://example.com/privacy"}));
}

TEST_F(RubberFixture, TheDoubleRewardAsksForAnAdvertOnceAndPaysNothing) {
    start("RC1", [](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 100); });
    ui().LevelCompleted();
    auto* button = findAny("Canvas/Complete/Double")->getComponent<engine::Button>();
    ASSERT_TRUE(button->clickable());
    ui().Adss();
    EXPECT_EQ(store().GetString(keys::Rewarded, ""), keys::RewardedDouble);
    EXPECT_EQ(adverts("showRewardedVideo"), 1);
    EXPECT_FALSE(button->interactable);
    frames();
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 200) << "only the win's 100";
}

// The stand-alone loader opens the build index stored under "normal" (1 unless stored), and the
// scene "1" for 63 or more. What the build list lacks is not opened: the open scene stays, and
// the error names what was asked for.
TEST_F(RubberFixture, TheStartUpLoaderOpensTheStoredIndex) {
    struct Case {
        int stored;  // -1: nothing stored
        std::string opens;
        std::string missing;
    };
    const Case cases[] = {{-1, "MainMenu", ""}, {3, "RC2", ""}, {62, "RC5", "index 62"}, {63, "RC5", "'1'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        start("RC5", [&](engine::SettingsStore& s) {
            if (c.stored >= 0) s.SetInt(keys::normal, c.stored);
        });
        engine::LogCapture log;
        engine().createObject("Loader")->addComponent<games::rubber::MainMenu_RubberCut>();
        frames(2);
        EXPECT_EQ(engine().scenes().activeName(), c.opens);
        if (!c.missing.empty()) {
            EXPECT_TRUE(log.contains(c.missing, engine::LogLevel::Error));
        }
    }
}

}  // namespace
