/*
 * Writes the values it is given to the in-game labels, the progress bar and the animators, and
 * holds no game state of its own. Level numbers are the exception, as they are read from the
 * store. Each widget handle is tested before use, so a scene may leave some unset.
 */
#include "games/pipe/ui_game.h"

#include "games/pipe/pipe_adverts.h"
#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::pipe {

void UIGame::bind(engine::ClassBinder<UIGame>& b) {
    b.field("levelText", &UIGame::levelText)
        .doc("label showing the level number (\"Score\")")
        .field("NextLevelText", &UIGame::NextLevelText)
        .doc("label showing the next level number (\"NextLevel\")")
        .field("scoreText", &UIGame::scoreText)
        .doc("label showing the score")
        .field("bonusText", &UIGame::bonusText)
        .doc("label showing the multiplier")
        .field("fillImage", &UIGame::fillImage)
        .doc("the progress bar, a filled image")
        .field("bonusAnim", &UIGame::bonusAnim)
        .doc("animator of the multiplier label: trigger \"Up\"")
        .field("finishArrowAnim", &UIGame::finishArrowAnim)
        .doc("animator of the finish arrow: trigger \"Show\"");
    b.op("SetScore", &UIGame::SetScore)
        .doc("shows the given score")
        .op("SetLevel", &UIGame::SetLevel)
        .doc("shows the shared \"Score\" and \"NextLevel\" on the labels (the pipe level itself is never shown)")
        .op("SetFill", &UIGame::SetFill)
        .doc("sets the progress bar to the given part, 0 to 1")
        .op("SetBonus", &UIGame::SetBonus)
        .doc("shows the multiplier, from 2 up, and fires the \"Up\" trigger on every change")
        .op("ShowFinishArrow", &UIGame::ShowFinishArrow)
        .doc("shows the arrow that points to the finish");
}

void UIGame::start() {
    // Until this runs, `instance` does not point to this object. If several are started, the last
    // one wins.
    instance = this;
    adverts::showBanner();
}

void UIGame::SetScore(int value) {
    if (scoreText) scoreText->setText(std::to_string(value));
}

// The argument is ignored. Both labels are read from the store at this moment, with first-run
// values when nothing is stored, and stay unchanged until the next call.
void UIGame::SetLevel(int) {
    if (levelText) levelText->setText(std::to_string(shell::readInt(*this, shell::keys::Score, shell::keys::ScoreFirst)));
    if (NextLevelText)
        NextLevelText->setText(std::to_string(shell::readInt(*this, shell::keys::NextLevel, shell::keys::NextLevelFirst)));
}

void UIGame::SetFill(float amount) {
    // Keeps the bar in range: 1.2 fills it completely and -0.1 empties it.
    if (fillImage) fillImage->setFillAmount(engine::clamp01(amount));
}

void UIGame::SetBonus(int bonus) {
    if (bonusText) {
        // A multiplier of 1 hides the label, though its text is still set to "x1".
        bonusText->setEnabled(bonus >= 2);
        bonusText->setText("x" + std::to_string(bonus));
    }
    // The old value is not compared, so the trigger fires on each call while the animator is
    // active, including a drop back to 1.
    if (bonusAnim && bonusAnim->isActiveAndEnabled()) bonusAnim->setTrigger("Up");
}

void UIGame::ShowFinishArrow() {
    if (finishArrowAnim && finishArrowAnim->isActiveAndEnabled()) finishArrowAnim->setTrigger("Show");
}

}  // namespace games::pipe
