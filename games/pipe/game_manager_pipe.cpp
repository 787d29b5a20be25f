/*
 * Runs one play of a pipe level as a small state machine: start loads the stored counters and
 * enters Menu, StartGame leads to Game, GameOver stores the results, and Revive returns to Game.
 * The setters for score, level, bonus and fill update the field and the in-game panel together, so
 * other code should go through them. Meanwhile update turns the points gained since startScore
 * into the progress bar until it asks for the finish. Stored settings carry the progress over to
 * the next scene load.
 */
#include "games/pipe/game_manager_pipe.h"

#include <algorithm>

#include "games/pipe/pipe_adverts.h"
#include "games/pipe/pipe_generator.h"
#include "games/pipe/player_controller_pipe.h"
#include "games/pipe/ui_game.h"
#include "games/pipe/ui_game_over.h"
#include "games/pipe/ui_manager_pipe.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::pipe {

namespace keys = shell::keys;

// Three fields are bound under names other than their own: shownLevel as Level_Num, shownNextLevel
// as Next_LevelNo and coinPurse as Coins. The last differs from the separate field coins only by
// its capital.
void GameManagerPipe::bind(engine::ClassBinder<GameManagerPipe>& b) {
    b.field("gameState", &GameManagerPipe::gameState)
        .doc("the current state (waiting, playing, game over), written only through SetCurrentGameState")
        .field("player", &GameManagerPipe::player)
        .doc("the cutter")
        .field("gameUI", &GameManagerPipe::gameUI)
        .doc("the in-game panel")
        .field("gameOverUI", &GameManagerPipe::gameOverUI)
        .doc("the game-over panel")
        .field("musicPrefab", &GameManagerPipe::musicPrefab)
        .doc("kept for the scene; the music player is the shell's")
        .field("bonusCounter", &GameManagerPipe::bonusCounter)
        .doc("streak counter; the multiplier rises each time it reaches the threshold")
        .field("coins", &GameManagerPipe::coins)
        .unit("coins")
        .doc("unused; the working coin count is the field Coins")
        .field("score", &GameManagerPipe::score)
        .doc("points gained in this run")
        .field("startScore", &GameManagerPipe::startScore)
        .doc("points at the start of the run (kept across a revive)")
        .field("wantedScore", &GameManagerPipe::wantedScore)
        .doc("points that fill the progress bar")
        .field("level", &GameManagerPipe::level)
        .doc("the pipe game's own level counter")
        .field("bonus", &GameManagerPipe::bonus)
        .doc("the current score multiplier")
        .field("reward", &GameManagerPipe::reward)
        .unit("coins")
        .doc("coins the won level pays")
        .field("progressFill", &GameManagerPipe::progressFill)
        .unit("0 to 1")
        .doc("progress bar value")
        .field("trackFill", &GameManagerPipe::trackFill)
        .doc("the progress bar follows the score (off once the finish is asked for)")
        .field("playerWon", &GameManagerPipe::playerWon)
        .doc("the last game over was a win")
        .field("WinCoinsText", &GameManagerPipe::WinCoinsText)
        .doc("label showing the coins won")
        .field("FailCoinsText", &GameManagerPipe::FailCoinsText)
        .doc("label showing the coin total on a loss")
        .field("Level_Num", &GameManagerPipe::shownLevel)
        .doc("the level number shown to the player, a copy of \"Score\"")
        .field("Next_LevelNo", &GameManagerPipe::shownNextLevel)
        .doc("the next level number shown, a copy of \"NextLevel\"")
        .field("Coins", &GameManagerPipe::coinPurse)
        .unit("coins")
        .doc("working copy of \"TotalCoins\"; the shop spends from it")
        .field("scenenum", &GameManagerPipe::scenenum)
        .doc("the pipe level counter last stored")
        .field("ROP", &GameManagerPipe::ROP)
        .doc("copy of the rope game's level counter, for Skip")
        .field("LEVELNAME", &GameManagerPipe::LEVELNAME)
        .doc("the scene name of the level to open next");
    b.op("StartGame", &GameManagerPipe::StartGame)
        .doc("enters play from the menu")
        .op("GameOver", &GameManagerPipe::GameOver)
        .doc("ends the run, won or lost, and stores what it earned")
        .op("Revive", &GameManagerPipe::Revive)
        .doc("goes on after a loss with the cutter whole again")
        .op("Restart", &GameManagerPipe::Restart)
        .doc("opens the level again from the start")
        .op("Onretry", &GameManagerPipe::Onretry)
        .doc("opens the level again (the retry button)")
        .op("OnHome", &GameManagerPipe::OnHome)
        .doc("goes back to the main menu")
        .op("OnSkip", &GameManagerPipe::OnSkip)
        .doc("opens the next level without playing this one");
}

void GameManagerPipe::start() {
    instance = this;
    ROP = shell::readInt(*this, keys::ROPnumber, ROP);
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    shownNextLevel = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    coinPurse = shell::readInt(*this, keys::TotalCoins, 0);
    SetCurrentGameState(GameState::Menu);
    SetProgressFill(0);
    bonus = 1;  // the field only: the multiplier label keeps its scene look
    SetScore(shell::readInt(*this, keys::score, 0));
    // Taken right after the stored score is loaded, so the bar and the reward count only the
    // points of this run.
    startScore = score;
    SetLevel(shell::readInt(*this, keys::level, 1));
    trackFill = true;
    // The points needed grow by 10 per level: at level 3 with a start of 250 the goal is 250 + 30
    // + 100 = 380, a gain of 130.
    wantedScore = startScore + level * 10 + 100;
    const std::string total = std::to_string(shell::readInt(*this, keys::TotalCoins, 0));
    if (WinCoinsText) WinCoinsText->setText(total);
    if (FailCoinsText) FailCoinsText->setText(total);
}

void GameManagerPipe::update() {
    if (!trackFill) return;
    if (progressFill < kFinishFill) {
        // Single precision on purpose: the finish starts at exactly the gains the players know.
        float gained = score - startScore == 0 ? 0.001f : static_cast<float>(score - startScore);
        // The small value used for a zero span avoids a division by zero.
        float span = wantedScore - startScore == 0 ? 0.001f : static_cast<float>(wantedScore - startScore);
        // The added 0.04 keeps the bar from looking empty at the start: a gain of 65 out of 130
        // shows 0.54. The new fill is tested on the next frame, so the finish is asked for one
        // frame after the bar reaches its mark.
        SetProgressFill(gained / span + 0.04f);
        return;
    }
    if (auto* generator = PipeGenerator::Instance()) generator->SpawnFinish();
    if (gameUI) gameUI->ShowFinishArrow();
    // Makes the finish a single request; otherwise it would be repeated every frame.
    trackFill = false;
}

void GameManagerPipe::SetCurrentGameState(GameState state) {
    gameState = state;
    // Comes after the field is set, so the panels can read the new state.
    if (auto* panels = UIManagerPipe::Instance()) panels->SetPanels();
}

void GameManagerPipe::SetBonusCounter(int value) {
    bonusCounter = value;
    // Below the threshold only the count is kept. On reaching it the multiplier rises by one, the
    // count starts again from 0 and the cutter is told that its pipe is complete.
    if (value < kBonusThreshold) return;
    SetBonus(bonus + 1);
    bonusCounter = 0;
    if (player) player->lastPipeComplete = true;
}

void GameManagerPipe::SetScore(int value) {
    score = value;
    // Each score write counts as one step of the streak, including the one in start that loads the
    // stored score. The threshold is not tested here but in SetBonusCounter.
    bonusCounter += 1;
    if (gameUI) gameUI->SetScore(value);
}

void GameManagerPipe::SetLevel(int value) {
    level = value;
    if (gameUI) gameUI->SetLevel(value);
}

void GameManagerPipe::SetBonus(int value) {
    // At the cap the value stays put, and the panel receives the capped number rather than the
    // requested one.
    bonus = std::min(value, kMaxBonus);
    if (gameUI) gameUI->SetBonus(bonus);
}

void GameManagerPipe::SetProgressFill(float value) {
    progressFill = value;
    if (gameUI) gameUI->SetFill(value);
}

void GameManagerPipe::StartGame() {
    // Calls in the other states are ignored, so it cannot restart play after a game over.
    if (gameState != GameState::Menu) return;
    SetCurrentGameState(GameState::Game);
}

void GameManagerPipe::GameOver(bool won) {
    // Once the state has left Game, further calls do nothing, so a win cannot raise the level
    // twice.
    if (gameState != GameState::Game) return;
    playerWon = won;
    // Raised before the state changes: subscribers still find Game, while playerWon already holds
    // the result.
    if (OnGameOver.hasSubscribers()) OnGameOver.raise();
    SetCurrentGameState(GameState::GameOver);
    // Whole-number division drops the remainder: a gain of 137 points gives a reward of 13, and a
    // gain below 10 gives 0.
    SetReward(won ? (score - startScore) / 10 : 0);
    shell::writeInt(*this, keys::score, score);
    if (shell::readInt(*this, keys::bestScore, 0) < score) shell::writeInt(*this, keys::bestScore, score);
    if (gameOverUI) gameOverUI->GameOver(won);
    // Done after the game-over panel was called, so during that call level is still the one just
    // played. A loss stores the level unchanged.
    if (won) SetLevel(level + 1);
    shell::writeInt(*this, keys::level, level);
}

void GameManagerPipe::Revive() {
    // The cutter is restored before play resumes. Score and startScore stay untouched, so the
    // points gained so far still count towards the goal.
    if (player) player->Revive();
    SetCurrentGameState(GameState::Game);
}

void GameManagerPipe::storeShownLevels() {
    // Each number is raised in memory and then stored, which keeps the field equal to its setting.
    shownLevel += 1;
    shell::writeInt(*this, keys::Score, shownLevel);
    shownNextLevel += 1;
    shell::writeInt(*this, keys::NextLevel, shownNextLevel);
    if (gameUI) gameUI->SetLevel(level);  // the labels read the two stored values
}

void GameManagerPipe::Restart() {
    // Unlike Onretry, this moves both shown level numbers on by one before the same scene is
    // loaded again.
    storeShownLevels();
    engine().scenes().load(engine().scenes().activeIndex());
}

void GameManagerPipe::Onretry() {
    adverts::showInterstitial();
    engine().scenes().load(engine().scenes().activeIndex());
}

void GameManagerPipe::OnHome() {
    adverts::showInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

void GameManagerPipe::OnSkip() {
    // The rope game's own wrap: the level after its last is 1. A stored value outside its
    // levels (an old or damaged counter) also starts again from 1 rather than naming a scene
    // that does not exist.
    const keys::Family& rope = keys::Rope;
    const int stored = shell::readInt(*this, rope.counterKey, 0);
    // With a last level of 30, a stored 0 gives 1, 29 gives 30, and both 30 and -4 give 1.
    const int next = stored >= 0 && stored < rope.lastLevel ? stored + 1 : 1;
    const std::string scene = keys::levelScene(rope, next);
    // Checked before the advert and before any write, so a skip that cannot happen leaves the
    // counters as they were.
    if (!engine().scenes().entry(scene)) {
        engine::logWarning("[GameManagerPipe] Skip: the build list has no scene '", scene, "'; staying on this level");
        return;
    }
    adverts::showRewarded();
    ROP = next;
    shell::writeInt(*this, rope.counterKey, ROP);
    engine().scenes().load(scene);
    // The shown pipe numbers move on as well, although the scene being opened belongs to the rope
    // game.
    storeShownLevels();
}

}  // namespace games::pipe
