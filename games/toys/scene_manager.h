#pragma once
// The tray level screen of the scenes "Tray1" to "Tray6", played in a cycle: shows the shared
// level numbers, reveals the next button 10 seconds after the scene starts, and moves on to the
// next tray (after 6 comes 1). Next pays 100 coins over the total read at start; Skip asks for a
// rewarded advert and pays nothing; Retry goes back to the main menu.

#include "platform/core/engine.h"

namespace engine {
class Text;
}

namespace games::toys {

class Scene_Manager : public engine::Component {
public:
    static constexpr float kNextButtonDelay = 10;
    static constexpr int kCoinsPerTray = 100;

    int tray_num = 1;
    int shownLevel = 0;      // "Score" read at start
    int shownNextLevel = 0;  // "NextLevel" read at start
    int Coins = 0;           // "TotalCoins" read at start
    engine::Handle<engine::Text> Leveltext;
    engine::Handle<engine::Text> NextLevelText;
    engine::Handle<engine::GameObject> ButtonNext;  // hidden in the scene until NextButton

    static void bind(engine::ClassBinder<Scene_Manager>& b);

    void start() override;

    // Next: the argument is not used.
    void _LoadNextScene(int index);
    void OnSkip();
    void OnRetry();
    void NextButton();

private:
    // Stores the next tray number, opens that tray and advances the shown level numbers.
    void advanceTray();
};

}  // namespace games::toys
