#pragma once
// The rope level-complete panel: random decorations, the coin total (kept up to date every
// frame), Next to the following rope level, the double-reward button and the advert counter.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace games::rope {

class LevelComplete : public engine::Component {
public:
    static engine::Handle<LevelComplete> instance;
    // "LevelCompleteads" goes back to 0 when it reaches this.
    static constexpr int kAdsCycle = 3;

    engine::Handle<engine::UiImage> mytag;
    engine::Handle<engine::UiImage> smileytag;
    std::vector<std::shared_ptr<engine::Sprite>> tags;
    std::vector<std::shared_ptr<engine::Sprite>> smileytags;
    int scenenum = 0;        // "Levelnum" when the panel started
    int shownLevel = 0;      // "Score" when the panel started
    int shownNextLevel = 0;  // "NextLevel" when the panel started
    int Coins = 0;           // "TotalCoins" when the panel started
    int ROP = 1;             // the level number, from "ROPnumber"
    engine::Handle<engine::Text> CoinsText;
    engine::Handle<engine::Button> DoubleReward;

    static void bind(engine::ClassBinder<LevelComplete>& b);
    void awake() override;
    void start() override;
    void update() override;

    void nexxxt();
    // Double reward: stores "Rewarded" = "Double", asks for a rewarded advert and disables the
    // button; no coins.
    void Adss();
    void AdsComplete();

private:
    void showCoins();
};

}  // namespace games::rope
