#pragma once
// The rope level's screen: the one-time tap-to-play gate, the level labels, the skip and retry
// buttons, and the three panels (in game, complete, failed). The win's 100 coins are paid by
// LevelCompleted, which the scene runs when the complete panel opens.

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace games::rope {

class GameUIRopUnroll : public engine::Component {
public:
    static engine::Handle<GameUIRopUnroll> instance;
    // A numbered scene after this one is "1" again.
    static constexpr int kLastNumberedScene = 40;

    engine::Handle<engine::GameObject> ingame;
    engine::Handle<engine::GameObject> levelfail;
    engine::Handle<engine::GameObject> levelcomplete;
    engine::Handle<engine::GameObject> slidepanel;
    engine::Handle<engine::Text> levelNum;       // shows "Score"
    engine::Handle<engine::Text> OBJECTNAME;     // scene data only
    engine::Handle<engine::Text> LEVELPANEL;     // scene data only
    engine::Handle<engine::Text> NextLevelText;  // shows "NextLevel"
    int RC_num = 0;                              // scene data only
    int shownLevel = 0;                          // "Score" on the first frame
    int shownNextLevel = 0;                      // "NextLevel" on the first frame
    int Coins = 0;                               // "TotalCoins" on the first frame
    engine::Handle<engine::GameObject> SkipButton;
    engine::Handle<engine::GameObject> retryButton;
    int ROP = 1;  // the level skip moves to

    static void bind(engine::ClassBinder<GameUIRopUnroll>& b);
    void awake() override;
    void start() override;

    void TapToPlay();
    void OnSkip();
    // The win's reward: "TotalCoins" := the total read on the first frame + 100, and the
    // complete panel in place of the others.
    void LevelCompleted();
    void LevelFailed();
    void Restart();
    void Retry();
    // Opens the scene named by this scene's number plus one (after 40 comes 1); a scene whose
    // name is not a number opens nothing.
    void Next();
    void ParticleEffect() {}
    void PrivacyPolicy() {}
};

}  // namespace games::rope
