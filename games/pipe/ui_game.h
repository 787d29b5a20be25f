#pragma once
// The in-game labels: shown level numbers, score, multiplier and the progress bar.

#include "platform/core/engine.h"

namespace engine {
class Text;
class UiImage;
class Animator;
}  // namespace engine

namespace games::pipe {

class UIGame : public engine::Component {
public:
    inline static engine::Handle<UIGame> instance;

    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> NextLevelText;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> bonusText;
    engine::Handle<engine::UiImage> fillImage;         // a filled image, 0 to 1
    engine::Handle<engine::Animator> bonusAnim;        // trigger "Up"
    engine::Handle<engine::Animator> finishArrowAnim;  // trigger "Show"

    static void bind(engine::ClassBinder<UIGame>& b);

    void start() override;

    void SetScore(int value);
    // The pipe level itself is never shown: the labels show the shared "Score" and "NextLevel".
    void SetLevel(int value);
    void SetFill(float amount);
    // The label shows from a multiplier of 2; the "Up" trigger fires on every change.
    void SetBonus(int bonus);
    void ShowFinishArrow();
};

}  // namespace games::pipe
