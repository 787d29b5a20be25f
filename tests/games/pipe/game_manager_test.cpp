// The level's game state and scoring: set-up from the stored keys, the multiplier streak, the
// progress bar that asks for the finish, what a game over stores and shows, and the level
// operations of the panels.
#include "games/pipe/ui_game_over.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "shell/keys.h"
#include "tests/games/pipe/pipe_fixture.h"

namespace keys = shell::keys;
using namespace pipe_test;

namespace {

// A path that find does not resolve counts as not shown, so a false result covers both a missing
// object and one that is inactive itself or through a parent.
bool shown(engine::Engine& e, const char* path) {
    engine::GameObject* o = e.find(path);
    return o && o->activeInHierarchy();
}

}  // namespace

// The store is empty here, so each value checked is either a default or comes from the scene text
// in the fixture.
TEST_F(PipeFixture, FirstStartIsLevelOneWithTheMenuShown) {
    start();
    EXPECT_EQ(manager().CurrentGameState(), GameState::Menu);
    EXPECT_EQ(manager().Level(), 1);
    EXPECT_EQ(manager().Score(), 0);
    // The checked targets fit start score + 100 + 10 * level: 0 + 100 + 10 * 1 = 110 here, and
    // 1000 + 100 + 10 * 5 = 1150 for the stored run in the next test.
    EXPECT_EQ(manager().wantedScore, 110);
    EXPECT_EQ(manager().BonusCounter(), 1) << "the score write of the set-up counts";
    EXPECT_EQ(manager().Bonus(), 1);
    EXPECT_EQ(manager().ROP, 2) << "no stored rope counter: the scene value stays";
    EXPECT_EQ(text("Canvas/Game/Level"), "1") << "a fresh store shows this level and the next";
    EXPECT_EQ(text("Canvas/Game/Next"), "2");
    EXPECT_EQ(text("Canvas/Game/Score"), "0");
    // The bar does not start empty: a gain of 0 already fills 0.04, which is why a loss without a
    // single point still reports 4 %.
    EXPECT_NEAR(manager().ProgressFill(), 0.04f, 1e-4f);
    EXPECT_TRUE(shown(engine(), "Canvas/Menu"));
    EXPECT_FALSE(shown(engine(), "Canvas/Game"));
    EXPECT_FALSE(shown(engine(), "Canvas/Over"));

    play();
    EXPECT_TRUE(shown(engine(), "Canvas/Game"));
    EXPECT_FALSE(shown(engine(), "Canvas/Menu"));
    manager().StartGame();  // outside the menu it does nothing
    EXPECT_EQ(manager().CurrentGameState(), GameState::Game);
}

// Two separate level numbers are stored. keys::level (5) sets the difficulty of the run and so the
// wanted score, while keys::Score (7) and keys::NextLevel (8) only feed the labels. Mind the case:
// keys::score is the points, keys::Score is the shown level.
TEST_F(PipeFixture, TheStoredRunCarriesOn) {
    start([](engine::SettingsStore& s) {
        s.SetInt(keys::level, 5);
        s.SetInt(keys::score, 1000);
        s.SetInt(keys::TotalCoins, 250);
        s.SetInt(keys::Score, 7);
        s.SetInt(keys::NextLevel, 8);
        s.SetInt(keys::ROPnumber, 4);
    });
    EXPECT_EQ(manager().startScore, 1000);
    EXPECT_EQ(manager().wantedScore, 1150);
    EXPECT_EQ(manager().coinPurse, 250);
    EXPECT_EQ(manager().ROP, 4);
    EXPECT_EQ(text("Canvas/Game/Level"), "7");
    EXPECT_EQ(text("Canvas/Game/Next"), "8");
    EXPECT_EQ(text("Canvas/Game/Score"), "1000");
    EXPECT_EQ(text("Canvas/Over/Won/Coins"), "250");
    EXPECT_EQ(text("Canvas/Over/Lost/Coins"), "250");
}

// The bar reaches 0.96 at 92 % of the level's span; the finish is asked for on the next frame.
TEST_F(PipeFixture, TheFinishIsAskedForOnceTheGainFillsTheBar) {
    struct Case {
        int level, storedScore, gainBelow, gainAt;
    };
    // The expected fills fit 0.04 + gain / span, with a span of 100 + 10 * level. Level 1: 101 /
    // 110 gives 0.958 and 102 / 110 gives 0.967. Level 2: 110 / 120 gives 0.957 and 111 / 120
    // gives 0.965. Level 5: 137 / 150 gives 0.953 and 138 / 150 just meets 0.96.
    for (const Case c : {Case{1, 0, 101, 102}, Case{2, 40, 110, 111}, Case{5, 1000, 137, 138}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Every case opens a session of its own, so neither the stored keys nor the finish request
        // of one case reach the next.
        start([&](engine::SettingsStore& s) {
            s.SetInt(keys::level, c.level);
            s.SetInt(keys::score, c.storedScore);
        });
        play();
        // SetScore takes the total and not the gain, so the stored score has to be added.
        manager().SetScore(c.storedScore + c.gainBelow);
        // More than one frame, because the request comes a frame after the fill; a single frame
        // could not show that the finish stays away.
        frames(3);
        EXPECT_LT(manager().ProgressFill(), 0.96f);
        EXPECT_FALSE(generator().spawnFinish);
        manager().SetScore(c.storedScore + c.gainAt);
        frames();
        EXPECT_GE(manager().ProgressFill(), 0.96f);
        EXPECT_FALSE(generator().spawnFinish) << "the bar is filled first";
        frames();
        EXPECT_TRUE(generator().spawnFinish);
        EXPECT_FALSE(manager().trackFill);
        EXPECT_TRUE(engine().find("Canvas/Game/Arrow")->getComponent<engine::Animator>()->getTrigger("Show"));
        const float kept = manager().ProgressFill();
        // 50 more points would move the bar if it were still tracked, so an unchanged fill shows
        // that trackFill = false froze it.
        manager().SetScore(c.storedScore + c.gainAt + 50);
        frames();
        EXPECT_EQ(manager().ProgressFill(), kept) << "the bar is no longer recomputed";
    }
}

// Each cut prop line adds two to the streak counter; the 11th since the last pipe entry raises
// the multiplier, which a pipe entry keeps only when it rose in the block before.
TEST_F(PipeFixture, TheMultiplierRisesEveryEleventhLineOfABlock) {
    start();
    play();
    // The cutting state is set directly, since no pointer is pressed in this test.
    cutter().isCutting = true;
    engine::GameObject* block = spawn("templates/small.tpl");
    // One line collider is handed in for every cut: the streak counts contacts and does not ask
    // whether the lines differ.
    engine::Collider& line = *block->findChild("Line")->getComponent<engine::Collider>();
    auto enterBlock = [&] { cutter().onTriggerEnter(entryOf(spawn("templates/small.tpl"))); };
    auto cut = [&](int lines) {
        for (int i = 0; i < lines; ++i) cutter().onTriggerEnter(line);
    };
    auto* bonusLabel = engine().find("Canvas/Game/Bonus")->getComponent<engine::Text>();
    auto* bonusAnim = engine().find("Canvas/Game/Bonus")->getComponent<engine::Animator>();

    enterBlock();
    EXPECT_EQ(manager().Bonus(), 0) << "the first entry finds no completed block";
    // Ten lines at two each give 20, still short of a rise. The 1 left in the counter by the
    // set-up is gone, so the pipe entry cleared it.
    cut(10);
    EXPECT_EQ(manager().Score(), 10);
    EXPECT_EQ(manager().BonusCounter(), 20);
    // Clearing the trigger first makes sure that the check below sees the one set by the 11th line
    // and not an earlier one.
    bonusAnim->resetTrigger("Up");
    cut(1);
    EXPECT_EQ(manager().Bonus(), 1);
    EXPECT_EQ(manager().BonusCounter(), 0);
    EXPECT_FALSE(bonusLabel->enabled()) << "a multiplier of 1 is not shown";
    EXPECT_TRUE(bonusAnim->getTrigger("Up"));

    enterBlock();
    EXPECT_EQ(manager().Bonus(), 1) << "it rose in the block before: kept";
    // The line that raises the multiplier is itself scored at the old value: 11 + 11 * 1 = 22, and
    // only the next line adds 2.
    cut(11);
    EXPECT_EQ(manager().Score(), 22) << "lines scored 1 while the multiplier was 1";
    EXPECT_EQ(manager().Bonus(), 2);
    EXPECT_TRUE(bonusLabel->enabled());
    EXPECT_EQ(bonusLabel->text(), "x2");
    cut(1);
    EXPECT_EQ(manager().Score(), 24);

    enterBlock();  // the multiplier rose in the last block: kept once more
    EXPECT_EQ(manager().Bonus(), 2);
    // Three lines at x2 bring 24 to 30 and the counter nowhere near a rise, so the entry that
    // follows resets the multiplier to 0.
    cut(3);
    enterBlock();  // fewer than 11 lines since: dropped
    EXPECT_EQ(manager().Bonus(), 0);
    EXPECT_FALSE(bonusLabel->enabled());
    cut(1);
    EXPECT_EQ(manager().Score(), 24 + 3 * 2 + 1) << "a multiplier of 0 scores like 1";

    manager().SetBonus(5);
    // From 21 the next line passes the point where the multiplier would rise, so the cap is what
    // holds it at 5.
    manager().SetBonusCounter(21);
    cut(1);
    EXPECT_EQ(manager().Bonus(), 5) << "never above 5";
}

// Two amounts must be kept apart: the purse grows by a fixed 100 (40 to 140), while Reward is a
// tenth of the score in whole numbers (102 / 10 = 10) and is only displayed.
TEST_F(PipeFixture, AWinPaysOneHundredAndMovesTheLevelOn) {
    start([](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 40); });
    play();
    manager().SetScore(102);
    manager().GameOver(true);
    EXPECT_EQ(manager().CurrentGameState(), GameState::GameOver);
    EXPECT_TRUE(manager().playerWon);
    EXPECT_EQ(manager().Reward(), 10);
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 140) << "the reward is shown, never added";
    EXPECT_EQ(store().GetInt(keys::level, 0), 2);
    EXPECT_EQ(store().GetInt(keys::score, 0), 102);
    EXPECT_EQ(store().GetInt(keys::bestScore, 0), 102);
    EXPECT_TRUE(shown(engine(), "Canvas/Over/Won"));
    EXPECT_FALSE(shown(engine(), "Canvas/Over/Lost"));
    EXPECT_FALSE(shown(engine(), "Canvas/Game"));
    EXPECT_EQ(text("Canvas/Over/Won/Reward"), "10");
    EXPECT_EQ(text("Canvas/Over/Won/Coins"), "140");
    EXPECT_EQ(text("Canvas/Over/Best"), "BEST 102");
    // The Total label is read after a frame has run on the opened panel; it shows the purse,
    // although the panel's field for it is called scoreText.
    frames();
    EXPECT_EQ(text("Canvas/Over/Total"), "140");

    // Both outcomes are tried, so a repeated call can neither turn the win into a loss nor pay or
    // advance the level twice.
    manager().GameOver(false);  // a second contact after the end changes nothing
    manager().GameOver(true);
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 140);
    EXPECT_EQ(store().GetInt(keys::level, 0), 2);
    EXPECT_TRUE(manager().playerWon);
}

TEST_F(PipeFixture, ALossStoresTheScoreAndShowsHowMuchWasCleared) {
    struct Case {
        int gain;
        const char* shownText;
    };
    // The percentage is the bar's fill in whole percent, including its 0.04 start: 55 / 110 + 0.04
    // = 0.54 gives 54.
    for (const Case c : {Case{0, "4% CLEARED"}, Case{55, "54% CLEARED"}}) {
        SCOPED_TRACE(c.shownText);
        start([](engine::SettingsStore& s) { s.SetInt(keys::bestScore, 500); });
        play();
        manager().SetScore(c.gain);
        // The bar follows the score on a frame, and the loss text is made from the bar, so a frame
        // must pass before the game over.
        frames();
        manager().GameOver(false);
        EXPECT_EQ(text("Canvas/Over/Lost/Percent"), c.shownText);
        EXPECT_TRUE(shown(engine(), "Canvas/Over/Lost"));
        EXPECT_FALSE(shown(engine(), "Canvas/Over/Won"));
        EXPECT_EQ(manager().Reward(), 0);
        EXPECT_EQ(store().GetInt(keys::level, 0), 1);
        // The default of -1 tells a stored score of 0 apart from a key that was never written.
        EXPECT_EQ(store().GetInt(keys::score, -1), c.gain);
        EXPECT_EQ(store().GetInt(keys::bestScore, 0), 500) << "raised only when beaten";
        EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 0);
    }
}

// A game over counts only while the run is on. HasKey is used because a read with a default would
// hide a key that had been written.
TEST_F(PipeFixture, AnEndBeforeTheStartChangesNothing) {
    start();
    manager().GameOver(true);
    EXPECT_EQ(manager().CurrentGameState(), GameState::Menu);
    EXPECT_FALSE(store().HasKey(keys::level));
    EXPECT_FALSE(store().HasKey(keys::TotalCoins));
}

TEST_F(PipeFixture, ReviveReturnsToTheGameKeepingWhatWasStored) {
    start();
    play();
    // The end comes through the cutter and not through GameOver directly, so that isBroken is set
    // and Revive has something to clear.
    cutter().Breake(PlayerControllerPipe::DeathCause::Obstacle);
    ASSERT_EQ(manager().CurrentGameState(), GameState::GameOver);
    manager().Revive();
    EXPECT_EQ(manager().CurrentGameState(), GameState::Game);
    EXPECT_FALSE(cutter().isBroken);
    EXPECT_TRUE(shown(engine(), "Canvas/Game"));
    EXPECT_EQ(store().GetInt(keys::level, 0), 1);
}

TEST_F(PipeFixture, DoubleRewardMarksTheAskAndDisablesItself) {
    start([](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 70); });
    play();
    manager().GameOver(true);
    auto* ui = engine().findObjectOfType<games::pipe::UIGameOver>();
    // Asking for the double reward only leaves a marker in the store; the purse stays at 70 + 100
    // = 170, the ordinary pay of the win.
    ui->Adss();
    EXPECT_EQ(store().GetString(keys::Rewarded, ""), keys::RewardedDouble);
    EXPECT_FALSE(engine().find("Canvas/Over/Won/Double")->getComponent<engine::Button>()->interactable);
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 170);
}

TEST_F(PipeFixture, NextLevelAndRetryReloadTheLevel) {
    start([](engine::SettingsStore& s) {
        s.SetInt(keys::Score, 3);
        s.SetInt(keys::NextLevel, 4);
    });
    manager().Restart();
    EXPECT_EQ(store().GetInt(keys::Score, 0), 4);
    EXPECT_EQ(store().GetInt(keys::NextLevel, 0), 5);
    // The label already shows the new number before any frame has run, while the old level is
    // still up.
    EXPECT_EQ(text("Canvas/Game/Level"), "4");
    GameManagerPipe* before = &manager();
    frames(2);
    // The scene has the same name before and after, so the name alone does not tell a reload; the
    // changed instance does.
    EXPECT_EQ(engine().scenes().activeName(), "Level");
    EXPECT_NE(GameManagerPipe::Instance(), before) << "a fresh level";

    manager().Onretry();
    frames(2);
    EXPECT_EQ(engine().scenes().activeName(), "Level");
    EXPECT_EQ(store().GetInt(keys::Score, 0), 4) << "retry keeps the shown numbers";

    manager().OnHome();
    frames();
    EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

// Skip moves on to the rope game's next level with the rope game's own wrap: after its last
// level comes 1, and a stored value outside its levels also starts again from 1.
TEST_F(PipeFixture, SkipOpensTheRopeLevelAfterTheStoredOne) {
    struct Case {
        int stored;  // -100: nothing stored
        int next;
    };
    // With nothing stored the next level is 1 and not 3, although the scene gives the manager ROP
    // = 2: skipping goes by the store. 5 is the last rope level, so 5 wraps to 1, and 6 and -2 lie
    // outside the range.
    for (const Case c : {Case{-100, 1}, Case{3, 4}, Case{4, 5}, Case{5, 1}, Case{6, 1}, Case{-2, 1}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        start([&](engine::SettingsStore& s) {
            if (c.stored != -100) s.SetInt(keys::ROPnumber, c.stored);
            s.SetInt(keys::Score, 9);
            s.SetInt(keys::NextLevel, 10);
        });
        manager().OnSkip();
        EXPECT_EQ(store().GetInt(keys::ROPnumber, 0), c.next);
        EXPECT_EQ(store().GetInt(keys::Score, 0), 10);
        EXPECT_EQ(store().GetInt(keys::NextLevel, 0), 11);
        // Skipping is not a game over, so the level and the points of the run are not written.
        EXPECT_FALSE(store().HasKey(keys::level));
        EXPECT_FALSE(store().HasKey(keys::score));
        frames();
        EXPECT_EQ(engine().scenes().activeName(), "ROP" + std::to_string(c.next));
    }
}

TEST_F(PipeFixture, SkipNeverOpensARopeLevelTheBuildDoesNotHave) {
    // This must be set before start(), which writes the build list. The stored 2 then leads to
    // ROP3, which is within the rope game's five levels but not in this list, so the wrap does not
    // step in.
    ropLevels = 2;
    start([](engine::SettingsStore& s) { s.SetInt(keys::ROPnumber, 2); });
    engine::LogCapture log;
    manager().OnSkip();
    frames();
    EXPECT_TRUE(log.contains("no scene 'ROP3'", engine::LogLevel::Warning));
    EXPECT_EQ(engine().scenes().activeName(), "Level");
    EXPECT_EQ(store().GetInt(keys::ROPnumber, 0), 2) << "nothing is lost";
    EXPECT_FALSE(store().HasKey(keys::Score));
}

// The coin label shows the working count when it is enabled and whenever the event is raised,
// and leaves the event when it is disabled.
TEST_F(PipeFixture, TheCoinLabelFollowsTheWorkingCount) {
    // The label starts inactive so that the test chooses the moment it is enabled, after the
    // stored coins have been loaded.
    extraObjects = R"(object "Label" { active = false  Coins { coinsText = @Label }  Text { } })";
    start([](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 80); });
    engine::GameObject* label = findAny("Label");
    label->setActive(true);
    EXPECT_EQ(text("Label"), "80");
    // Writing the field does not raise the event; code that changes the purse has to raise
    // OnCoinsChange itself for labels to follow.
    manager().coinPurse = 30;
    EXPECT_EQ(text("Label"), "80") << "nothing raised yet";
    GameManagerPipe::OnCoinsChange.raise();
    EXPECT_EQ(text("Label"), "30");
    label->setActive(false);
    // The event belongs to the class and not to one manager, so a label that stayed subscribed
    // would still be called by later raises.
    EXPECT_FALSE(GameManagerPipe::OnCoinsChange.hasSubscribers());
}
