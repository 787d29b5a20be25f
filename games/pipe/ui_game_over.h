#pragma once
// The game-over panel: its won half pays the level's coins, its lost half shows how much of
// the level was cleared; both show the level numbers, the coin total and the best score.

#include "platform/core/engine.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace games::pipe {

class UIGameOver : public engine::Component {
public:
    inline static engine::Handle<UIGameOver> instance;

    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> NextLevelText;
    engine::Handle<engine::Text> scoreText;  // the coin total, refreshed every frame
    engine::Handle<engine::Text> bestScoreText;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Text> percentsCompleteText;
    engine::Handle<engine::GameObject> won;
    engine::Handle<engine::GameObject> lost;
    int Coins = 0;
    engine::Handle<engine::Button> DoubleReward;

    static void bind(engine::ClassBinder<UIGameOver>& b);

    void update() override;

    void GameOver(bool playerWon);
    // The double-reward button: marks the reward asked for and requests the advert; no coins.
    void Adss();
    // Bound as "start" for a control or an animation event of the panel; the engine's
    // first-frame hook does not run it.
    void StartPanel();
};

}  // namespace games::pipe
