#pragma once
// The level screen: tap to play, the three panels, the coins of a win, and the buttons that
// reload the level, move on or open the privacy page.

#include "platform/core/engine.h"

namespace games::soap {

class GameUIsoapcutting : public engine::Component {
public:
    static engine::Handle<GameUIsoapcutting> instance;
    static constexpr int kWinCoins = 100;
    static constexpr int kTargetFrameRate = 60;

    engine::Handle<engine::GameObject> ingame;         // carries InGamesoapcutting
    engine::Handle<engine::GameObject> levelfail;      // carries LevelFailsoapcutting
    engine::Handle<engine::GameObject> levelcomplete;  // carries LevelCompletesoapcutting
    int Coins = 0;                                     // "TotalCoins" at the first frame, plus the reward once paid

    static void bind(engine::ClassBinder<GameUIsoapcutting>& b);
    void awake() override;
    void start() override;

    void TapToPlay();
    // The win: interstitial, 100 coins, the level-complete panel.
    void LevelCompleted();
    void LevelFailed();
    void Restart();
    void Retry();
    void Next();  // opens "LoadingScene"
    void PrivacyPolicy();
};

}  // namespace games::soap
