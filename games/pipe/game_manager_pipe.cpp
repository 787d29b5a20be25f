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

void GameManagerPipe::bind(engine::ClassBinder<GameManagerPipe>& b) {
    b.field("gameState", &GameManagerPipe::gameState)
        .field("player", &GameManagerPipe::player)
        .field("gameUI", &GameManagerPipe::gameUI)
        .field("gameOverUI", &GameManagerPipe::gameOverUI)
        .field("musicPrefab", &GameManagerPipe::musicPrefab)
        .field("bonusCounter", &GameManagerPipe::bonusCounter)
        .field("coins", &GameManagerPipe::coins)
        .field("score", &GameManagerPipe::score)
        .field("startScore", &GameManagerPipe::startScore)
        .field("wantedScore", &GameManagerPipe::wantedScore)
        .field("level", &GameManagerPipe::level)
        .field("bonus", &GameManagerPipe::bonus)
        .field("reward", &GameManagerPipe::reward)
        .field("progressFill", &GameManagerPipe::progressFill)
        .field("trackFill", &GameManagerPipe::trackFill)
        .field("playerWon", &GameManagerPipe::playerWon)
        .field("WinCoinsText", &GameManagerPipe::WinCoinsText)
        .field("FailCoinsText", &GameManagerPipe::FailCoinsText)
        .field("Level_Num", &GameManagerPipe::Level_Num)
        .field("Next_LevelNo", &GameManagerPipe::Next_LevelNo)
        .field("Coins", &GameManagerPipe::Coins)
        .field("scenenum", &GameManagerPipe::scenenum)
        .field("ROP", &GameManagerPipe::ROP)
        .field("LEVELNAME", &GameManagerPipe::LEVELNAME);
    b.op("StartGame", &GameManagerPipe::StartGame)
        .op("GameOver", &GameManagerPipe::GameOver)
        .op("Revive", &GameManagerPipe::Revive)
        .op("Restart", &GameManagerPipe::Restart)
        .op("Onretry", &GameManagerPipe::Onretry)
        .op("OnHome", &GameManagerPipe::OnHome)
        .op("OnSkip", &GameManagerPipe::OnSkip);
}

void GameManagerPipe::start() {
    instance = this;
    ROP = shell::readInt(*this, keys::ROPnumber, ROP);
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    Next_LevelNo = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    SetCurrentGameState(GameState::Menu);
    SetProgressFill(0);
    bonus = 1;  // the field only: the multiplier label keeps its scene look
    SetScore(shell::readInt(*this, keys::score, 0));
    startScore = score;
    SetLevel(shell::readInt(*this, keys::level, 1));
    trackFill = true;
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
        float span = wantedScore - startScore == 0 ? 0.001f : static_cast<float>(wantedScore - startScore);
        SetProgressFill(gained / span + 0.04f);
        return;
    }
    if (auto* generator = PipeGenerator::Instance()) generator->SpawnFinish();
    if (gameUI) gameUI->ShowFinishArrow();
    trackFill = false;
}

void GameManagerPipe::SetCurrentGameState(GameState state) {
    gameState = state;
    if (auto* panels = UIManagerPipe::Instance()) panels->SetPanels();
}

void GameManagerPipe::SetBonusCounter(int value) {
    bonusCounter = value;
    if (value < kBonusThreshold) return;
    SetBonus(bonus + 1);
    bonusCounter = 0;
    if (player) player->lastPipeComplete = true;
}

void GameManagerPipe::SetScore(int value) {
    score = value;
    bonusCounter += 1;
    if (gameUI) gameUI->SetScore(value);
}

void GameManagerPipe::SetLevel(int value) {
    level = value;
    if (gameUI) gameUI->SetLevel(value);
}

void GameManagerPipe::SetBonus(int value) {
    bonus = std::min(value, kMaxBonus);
    if (gameUI) gameUI->SetBonus(bonus);
}

void GameManagerPipe::SetProgressFill(float value) {
    progressFill = value;
    if (gameUI) gameUI->SetFill(value);
}

void GameManagerPipe::StartGame() {
    if (gameState != GameState::Menu) return;
    SetCurrentGameState(GameState::Game);
}

void GameManagerPipe::GameOver(bool won) {
    if (gameState != GameState::Game) return;
    playerWon = won;
    if (OnGameOver.hasSubscribers()) OnGameOver.raise();
    SetCurrentGameState(GameState::GameOver);
    SetReward(won ? (score - startScore) / 10 : 0);
    shell::writeInt(*this, keys::score, score);
    if (shell::readInt(*this, keys::bestScore, 0) < score) shell::writeInt(*this, keys::bestScore, score);
    if (gameOverUI) gameOverUI->GameOver(won);
    if (won) SetLevel(level + 1);
    shell::writeInt(*this, keys::level, level);
}

void GameManagerPipe::Revive() {
    if (player) player->Revive();
    SetCurrentGameState(GameState::Game);
}

void GameManagerPipe::storeShownLevels() {
    Level_Num += 1;
    shell::writeInt(*this, keys::Score, Level_Num);
    Next_LevelNo += 1;
    shell::writeInt(*this, keys::NextLevel, Next_LevelNo);
    if (gameUI) gameUI->SetLevel(level);  // the labels read the two stored values
}

void GameManagerPipe::Restart() {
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
    const int next = stored >= 0 && stored < rope.lastLevel ? stored + 1 : 1;
    const std::string scene = keys::levelScene(rope, next);
    if (!engine().scenes().entry(scene)) {
        engine::logWarning("[GameManagerPipe] Skip: the build list has no scene '", scene, "'; staying on this level");
        return;
    }
    adverts::showRewarded();
    ROP = next;
    shell::writeInt(*this, rope.counterKey, ROP);
    engine().scenes().load(scene);
    storeShownLevels();
}

}  // namespace games::pipe
