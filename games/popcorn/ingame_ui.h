#pragma once
// The level flow of a popcorn level: level numbers and coins on screen, the mark check that
// starts the progress bar, the bar itself, the win (vehicle drives off, 100 coins, complete
// panel), the fail on the third fallen piece, and the ways out of the level.
//
// Index: fields (scene order), level start and frame (ingame_ui.cpp), mark check
// (ingame_ui_marks.cpp), leaving the level (ingame_ui_exits.cpp).

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/reflection.h"

namespace engine {
class UiImage;
class Text;
class Button;
class Sprite;
}  // namespace engine

namespace games::popcorn {

class Ticks;
class Vehicle;

class IngameUi : public engine::Component {
public:
    engine::Handle<engine::GameObject> levelcompletepannel;
    engine::Handle<engine::GameObject> levelfailpanel;
    engine::Handle<engine::UiImage> fillimage;     // the progress bar, fill 0..1
    engine::Handle<engine::Text> levelnumberText;  // "Score"
    engine::Handle<engine::Text> NextLevelText;    // "NextLevel"
    // Child i stands for the (i+1)th fallen piece; its first child is shown.
    engine::Handle<engine::GameObject> FallPopcorn;
    engine::Handle<engine::GameObject> Tick1;  // the three mark indicators
    engine::Handle<engine::GameObject> tick2;
    engine::Handle<engine::GameObject> tick3;
    std::vector<std::shared_ptr<engine::Sprite>> vehicletextImages;  // pictures for the sign
    engine::Handle<engine::GameObject> vehicletextSprite;            // the sign (sprite renderer)
    bool tick = false;                                               // nothing reads it
    static engine::Handle<IngameUi> instance;                        // set on the first frame
    engine::Handle<Vehicle> vehicle;                                 // found on the first frame
    std::vector<engine::Handle<engine::GameObject>> bgs;             // nothing reads it
    engine::Prefab levelcompleteparticle;                            // created at the win
    engine::Handle<engine::GameObject> mychar;                       // nothing reads it
    bool startfill = false;                                          // the bar is filling
    double j = 0;                                                    // the bar's running target, never reset
    int once = 1;                                                    // 1 until the win has been detected
    bool testlevelcomplete = false;                                  // a win is pending; a fail clears it
    engine::Handle<engine::Text> WinScoreText;
    engine::Handle<engine::Text> FailScoreText;
    int Coins = 0;                                  // working copy of "TotalCoins"
    int shownLevel = 0;                             // working copy of "Score"
    int shownNextLevel = 0;                         // working copy of "NextLevel"
    engine::Handle<engine::GameObject> HoldButton;  // the "hold" hint, hidden while pouring
    engine::Handle<engine::Button> DoubleReward;
    engine::Handle<engine::GameObject> skipButton;
    engine::Handle<engine::GameObject> retryButton;
    int PC_num = 1;                            // working copy of "PCnumber"
    std::vector<engine::Handle<Ticks>> ticks;  // gathered by the mark check
    int Popcornfallcount = 0;                  // pieces that reached the ground

    // The bar's target grows by this much per filling frame; the bar follows at frame time x 0.1.
    static constexpr double kFillStep = 0.05;
    static constexpr float kFillFollow = 0.1f;
    static constexpr int kCoinsPerWin = 100;
    static constexpr int kFallsToFail = 3;
    // Fallen-piece indicators are shown only while the bar is below this.
    static constexpr float kFallIndicatorLimit = 0.95f;

    static void bind(engine::ClassBinder<IngameUi>& b);

    void start() override;
    void update() override;

    // Mark check: all three marks covered -> test one second later; the test starts the fill
    // when every indicator shows, and otherwise stops it and empties the bar.
    void levelcomplete();
    void levelcompletetest();

    void fallpopcorn(int fallcount);
    void levelpannelactive();

    void onNextButtonOPress();
    void onSkipButton();
    void onretrybuttonpress();
    void homebuttonpress();
    void Adss();

private:
    void fillBar();
    void detectWin();
    void stopSpawner();
    bool showing(const engine::Handle<engine::GameObject>& panel) const;
    void showFallIndicators(int fallcount);
};

}  // namespace games::popcorn
