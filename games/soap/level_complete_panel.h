#pragma once
// The level-complete panel: each time it opens it reads the counters, advances "level" and the
// advert counter, hides the banner and plays the win sound; its buttons move on to the next soap
// level, skip it, ask for the double reward, retry, go home or open the spiro toy.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/keys.h"

namespace games::soap {

class LevelCompletesoapcutting : public engine::Component {
public:
    static engine::Handle<LevelCompletesoapcutting> instance;
    static constexpr int kLastSoapLevel = shell::keys::SoapCutting.lastLevel;
    static constexpr int kLastLevelNumber = 15;  // "level" goes back to 1 after this
    static constexpr int kCompleteAdsWrap = 6;   // "LevelCompleteads" goes back to 0 here

    engine::Handle<engine::UiImage> mytag;                 // scene data only
    engine::Handle<engine::UiImage> mysmiley;              // scene data only
    std::vector<std::shared_ptr<engine::Sprite>> tags;     // scene data only
    std::vector<std::shared_ptr<engine::Sprite>> smileys;  // scene data only
    int SC_num = 1;                                        // "SCnumber" when the panel opened
    int shownLevel = 0;                                    // "Score"
    int shownNextLevel = 0;                                // "NextLevel"
    int Coins = 0;                                         // "TotalCoins" when the panel opened
    engine::Handle<engine::Text> winCoinText;
    engine::Handle<engine::Button> DoubleReward;
    int level = 0;  // scene data only

    static void bind(engine::ClassBinder<LevelCompletesoapcutting>& b);
    void awake() override;
    void onEnable() override;
    void update() override;

    void Next();
    void skip();
    void Adss();  // double reward
    void Retry();
    void Home();
    void DelayScene();
    void AdsComplete();

private:
    void showCoins();
    void openSoapLevel(int number);
};

}  // namespace games::soap
