#pragma once
// The level screen of the rubber band game: the in-game, level-complete and level-fail panels,
// the coin reward, the stored level counter "RCnumber" and the way to the next level (the
// scene "RC" followed by the level number, RC1 to RC5).

#include "platform/core/engine.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace games::rubber {

class UIManager_RubberCut : public engine::Component {
public:
    inline static engine::Handle<UIManager_RubberCut> instance;

    static constexpr int kWinCoins = 100;
    // Scenes whose names hold this are special levels: they show no ordinary level number.
    inline static const char* const kSpecialMark = "SL";

    engine::Handle<engine::GameObject> ingame;
    engine::Handle<engine::GameObject> levelcomplete;
    engine::Handle<engine::GameObject> levelfail;
    engine::Handle<engine::GameObject> specialLevel_Number;
    engine::Handle<engine::GameObject> PrivacyPolicy;
    engine::Handle<engine::Text> levelnumbertext;
    engine::Handle<engine::Text> NextLevelText;
    engine::Handle<engine::Text> levelfailLvlNumTxt;
    int tray_num = 1;
    engine::Handle<engine::Text> WinText;
    engine::Handle<engine::Text> FailText;
    engine::Handle<engine::Button> DoubleReward;
    int RC_num = 1;

    static void bind(engine::ClassBinder<UIManager_RubberCut>& b);

    void awake() override;
    void start() override;
    void update() override;

    void LevelCompleted();
    void LevelFail();
    void Next();
    void Restart();
    void Home();
    void PP();
    void OnSkip();
    void Adss();

private:
    int stored(const char* key, int defaultValue) const;
};

}  // namespace games::rubber
