#pragma once
// The pipe level's game state and scoring: set-up from the stored keys on the first frame,
// score and multiplier streak, the progress bar that asks for the finish, the game over with
// what it stores, and the level operations the panels' buttons call.

#include <string>

#include "games/pipe/game_state.h"
#include "games/pipe/pipe_event.h"
#include "platform/core/prefab.h"
#include "shell/singleton_pipe.h"

namespace engine {
class Text;
}

namespace games::pipe {

class PlayerControllerPipe;
class UIGame;
class UIGameOver;

class GameManagerPipe : public shell::SingletonPipe<GameManagerPipe> {
public:
    // Multiplier steps come every kBonusThreshold of bonusCounter (two per cut prop line).
    static constexpr int kBonusThreshold = 22;
    static constexpr int kMaxBonus = 5;
    // The progress bar value from which the finish block is asked for.
    static constexpr float kFinishFill = 0.96f;
    static constexpr int kWinCoins = 100;

    // Set on the first frame; the game-over panel reaches the manager through it.
    inline static engine::Handle<GameManagerPipe> instance;

    GameState gameState = GameState::Menu;  // written only through SetCurrentGameState
    engine::Handle<PlayerControllerPipe> player;
    engine::Handle<UIGame> gameUI;
    engine::Handle<UIGameOver> gameOverUI;
    engine::Prefab musicPrefab;  // kept for the scene; the music player is the shell's
    int bonusCounter = 0;
    int coins = 0;  // unused: the working coin count is coinPurse ("Coins" in scenes)
    int score = 0;
    int startScore = 0;
    int wantedScore = 100;
    int level = 1;
    int bonus = 0;
    int reward = 0;
    float progressFill = 0;
    bool trackFill = true;
    bool playerWon = false;
    engine::Handle<engine::Text> WinCoinsText;
    engine::Handle<engine::Text> FailCoinsText;
    int shownLevel = 0;      // copy of "Score", the level number shown to the player
    int shownNextLevel = 0;  // copy of "NextLevel"
    int coinPurse = 0;       // working copy of "TotalCoins"; the shop spends from it
    int scenenum = 0;
    int ROP = 0;  // copy of the rope game's level counter, for Skip
    inline static PipeEvent OnGameOver;
    inline static PipeEvent OnCoinsChange;
    std::string LEVELNAME;

    static void bind(engine::ClassBinder<GameManagerPipe>& b);

    void start() override;
    void update() override;

    // ---- properties ----
    GameState CurrentGameState() const { return gameState; }
    int Reward() const { return reward; }
    int BonusCounter() const { return bonusCounter; }
    // At kBonusThreshold or more: the multiplier rises, the counter clears and the cutter's
    // lastPipeComplete is set.
    void SetBonusCounter(int value);
    int Score() const { return score; }
    // Also adds one to bonusCounter (without the threshold test) and shows the score.
    void SetScore(int value);
    int Level() const { return level; }
    void SetLevel(int value);
    int Bonus() const { return bonus; }
    // Capped at kMaxBonus.
    void SetBonus(int value);
    float ProgressFill() const { return progressFill; }
    void SetProgressFill(float value);

    // ---- operations ----
    void StartGame();
    void GameOver(bool won);
    void Revive();
    void Restart();
    void Onretry();
    void OnHome();
    void OnSkip();

private:
    void SetCurrentGameState(GameState state);
    void SetReward(int value) { reward = value; }
    void storeShownLevels();
};

}  // namespace games::pipe
