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
        .field("NextLevelText", &UIGame::NextLevelText)
        .field("scoreText", &UIGame::scoreText)
        .field("bonusText", &UIGame::bonusText)
        .field("fillImage", &UIGame::fillImage)
        .field("bonusAnim", &UIGame::bonusAnim)
        .field("finishArrowAnim", &UIGame::finishArrowAnim);
    b.op("SetScore", &UIGame::SetScore)
        .op("SetLevel", &UIGame::SetLevel)
        .op("SetFill", &UIGame::SetFill)
        .op("SetBonus", &UIGame::SetBonus)
        .op("ShowFinishArrow", &UIGame::ShowFinishArrow);
}

void UIGame::start() {
    instance = this;
    adverts::showBanner();
}

void UIGame::SetScore(int value) {
    if (scoreText) scoreText->setText(std::to_string(value));
}

void UIGame::SetLevel(int) {
    if (levelText) levelText->setText(std::to_string(shell::readInt(*this, shell::keys::Score, shell::keys::ScoreFirst)));
    if (NextLevelText) NextLevelText->setText(std::to_string(shell::readInt(*this, shell::keys::NextLevel, shell::keys::NextLevelFirst)));
}

void UIGame::SetFill(float amount) {
    if (fillImage) fillImage->setFillAmount(engine::clamp01(amount));
}

void UIGame::SetBonus(int bonus) {
    if (bonusText) {
        bonusText->setEnabled(bonus >= 2);
        bonusText->setText("x" + std::to_string(bonus));
    }
    if (bonusAnim && bonusAnim->isActiveAndEnabled()) bonusAnim->setTrigger("Up");
}

void UIGame::ShowFinishArrow() {
    if (finishArrowAnim && finishArrowAnim->isActiveAndEnabled()) finishArrowAnim->setTrigger("Show");
}

}  // namespace games::pipe
