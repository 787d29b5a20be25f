/*
 * Fills the end-of-level panel, pays a win and starts the adverts around it. The coin total exists
 * twice, in the manager's purse and in the store: StartPanel() loads the purse from the store, and
 * a win adds to the purse and writes it back. The coin label reads only the store, so it shows
 * what has been saved.
 */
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
        .doc("label showing the level number (\"Score\")")
        .field("NextLevelText", &UIGameOver::NextLevelText)
        .doc("label showing the next level number (\"NextLevel\")")
        .field("scoreText", &UIGameOver::scoreText)
        .doc("the coin total, refreshed every frame")
        .field("bestScoreText", &UIGameOver::bestScoreText)
        .doc("label showing the best score")
        .field("rewardText", &UIGameOver::rewardText)
        .doc("label showing the coins the level pays")
        .field("percentsCompleteText", &UIGameOver::percentsCompleteText)
        .doc("label showing how much of the level was cleared")
        .field("won", &UIGameOver::won)
        .doc("the won half of the panel")
        .field("lost", &UIGameOver::lost)
        .doc("sound of a lost level")
        .field("Coins", &UIGameOver::Coins)
        .unit("coins")
        .doc("working copy of \"TotalCoins\"")
        .field("DoubleReward", &UIGameOver::DoubleReward)
        .doc("the double-reward button");
    b.op("GameOver", &UIGameOver::GameOver)
        .doc("shows the won or lost half and pays what the level earned")
        .op("Adss", &UIGameOver::Adss)
        .doc("the double-reward button: marks the reward asked for and requests the advert; no coins")
        .op("start", &UIGameOver::StartPanel)
        .doc(
            "bound as \"start\" for a control or an animation event of the panel; the engine's first-frame hook does not run it");
}

// Reading the store every frame lets the label follow coins saved elsewhere while the panel is
// open.
void UIGameOver::update() { show(scoreText, std::to_string(shell::readInt(*this, keys::TotalCoins, 0))); }

void UIGameOver::GameOver(bool playerWon) {
    // Reads at the time of each call, so the use after the win payment below already gets the new
    // total.
    auto stored = [this](const char* key, int fallback = 0) { return std::to_string(shell::readInt(*this, key, fallback)); };
    show(levelText, stored(keys::Score, keys::ScoreFirst));
    show(NextLevelText, stored(keys::NextLevel, keys::NextLevelFirst));
    show(scoreText, stored(keys::TotalCoins));
    show(bestScoreText, "BEST " + stored(keys::bestScore));
    GameManagerPipe* manager = GameManagerPipe::instance.get();
    if (playerWon) {
        if (manager) {
            // Each winning call pays again, so call this once per level. The purse is the base of
            // the sum and replaces the stored total, so it must be up to date: a purse of 40
            // overwrites whatever was stored with 40 plus kWinCoins.
            manager->coinPurse += GameManagerPipe::kWinCoins;
            shell::writeInt(*this, keys::TotalCoins, manager->coinPurse);
            show(manager->WinCoinsText, stored(keys::TotalCoins));
        }
        show(won, true);
        show(lost, false);
        // This label takes its amount from Reward(), not from the kWinCoins added above, and shows
        // 0 without a manager.
        show(rewardText, std::to_string(manager ? manager->Reward() : 0));
    } else {
        show(won, false);
        show(lost, true);
        // Truncated toward zero: a fill of 0.54 shows 54.
        const float fill = manager ? manager->ProgressFill() : 0.0f;
        show(percentsCompleteText, std::to_string(static_cast<int>(fill * 100.0f)) + "% CLEARED");
    }
    // Requested for both outcomes, after the labels are set and a win's coins are stored.
    adverts::showInterstitial();
}

void UIGameOver::Adss() {
    // The mark is stored before the advert is requested, so it is already in place whenever the
    // outcome arrives.
    writeString(*this, keys::Rewarded, keys::RewardedDouble);
    adverts::showRewardedPaying(GameManagerPipe::kWinCoins);
    // Blocks a second request from the same button; nothing in this class enables it again.
    if (DoubleReward) DoubleReward->interactable = false;
}

void UIGameOver::StartPanel() {
    instance = this;
    adverts::hideBanner();
    // Overwrites the purse, so any coins in it that have not been stored yet are dropped here.
    if (auto* manager = GameManagerPipe::instance.get()) manager->coinPurse = shell::readInt(*this, keys::TotalCoins, 0);
}

}  // namespace games::pipe
