#include "games/pipe/ui_game_over.h"

#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/pipe_adverts.h"
#include "games/pipe/pipe_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::pipe {

namespace keys = shell::keys;

namespace {
void show(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}
void show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void UIGameOver::bind(engine::ClassBinder<UIGameOver>& b) {
    b.field("levelText", &UIGameOver::levelText)
        .field("NextLevelText", &UIGameOver::NextLevelText)
        .field("scoreText", &UIGameOver::scoreText)
        .field("bestScoreText", &UIGameOver::bestScoreText)
        .field("rewardText", &UIGameOver::rewardText)
        .field("percentsCompleteText", &UIGameOver::percentsCompleteText)
        .field("won", &UIGameOver::won)
        .field("lost", &UIGameOver::lost)
        .field("Coins", &UIGameOver::Coins)
        .field("DoubleReward", &UIGameOver::DoubleReward);
    b.op("GameOver", &UIGameOver::GameOver).op("Adss", &UIGameOver::Adss).op("start", &UIGameOver::StartPanel);
}

void UIGameOver::update() { show(scoreText, std::to_string(shell::readInt(*this, keys::TotalCoins, 0))); }

void UIGameOver::GameOver(bool playerWon) {
    auto stored = [this](const char* key, int fallback = 0) { return std::to_string(shell::readInt(*this, key, fallback)); };
    show(levelText, stored(keys::Score, keys::ScoreFirst));
    show(NextLevelText, stored(keys::NextLevel, keys::NextLevelFirst));
    show(scoreText, stored(keys::TotalCoins));
    show(bestScoreText, "BEST " + stored(keys::bestScore));
    GameManagerPipe* manager = GameManagerPipe::instance.get();
    if (playerWon) {
        if (manager) {
            manager->Coins += GameManagerPipe::kWinCoins;
            shell::writeInt(*this, keys::TotalCoins, manager->Coins);
            show(manager->WinCoinsText, stored(keys::TotalCoins));
        }
        show(won, true);
        show(lost, false);
        show(rewardText, std::to_string(manager ? manager->Reward() : 0));
    } else {
        show(won, false);
        show(lost, true);
        // Truncated toward zero: a fill of 0.54 shows 54.
        const float fill = manager ? manager->ProgressFill() : 0.0f;
        show(percentsCompleteText, std::to_string(static_cast<int>(fill * 100.0f)) + "% CLEARED");
    }
    adverts::showInterstitial();
}

void UIGameOver::Adss() {
    writeString(*this, keys::Rewarded, keys::RewardedDouble);
    adverts::showRewardedPaying(GameManagerPipe::kWinCoins);
    if (DoubleReward) DoubleReward->interactable = false;
}

void UIGameOver::StartPanel() {
    instance = this;
    adverts::hideBanner();
    if (auto* manager = GameManagerPipe::instance.get()) manager->Coins = shell::readInt(*this, keys::TotalCoins, 0);
}

}  // namespace games::pipe
