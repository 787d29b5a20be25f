// Leaving a popcorn level: next, skip, retry, home, and the double-reward request.
#include <string>

#include "games/popcorn/ingame_ui.h"
#include "games/popcorn/level_exits.h"
#include "platform/core/engine.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "shell/keys.h"

namespace games::popcorn {

void IngameUi::onNextButtonOPress() {
    auto* store = service<engine::SettingsStore>();
    PC_num += 1;
    // The stored number is still that of the level being left. If lastLevel were 10 and 10 is
    // stored, PC_num goes from 10 to 11 and then to 1.
    if (store && store->GetInt(shell::keys::PCnumber, 0) == shell::keys::Popcorn.lastLevel) PC_num = 1;
    if (store) store->SetInt(shell::keys::PCnumber, PC_num);
    engine().scenes().load(shell::keys::levelScene(shell::keys::Popcorn, PC_num));
    // The shown numbers keep growing when PC_num wraps. They are set after load, so load must
    // leave this object alive until the method ends.
    shownLevel += 1;
    shownNextLevel += 1;
    if (store) {
        store->SetInt(shell::keys::Score, shownLevel);
        store->SetInt(shell::keys::NextLevel, shownNextLevel);
    }
}

void IngameUi::onSkipButton() {
    // The outcome of the advert is not checked here; the next level opens either way.
    requestRewarded();
    onNextButtonOPress();
}

void IngameUi::onretrybuttonpress() { retryLevel(engine()); }

void IngameUi::homebuttonpress() { goHome(engine()); }

void IngameUi::Adss() {
    if (auto* store = service<engine::SettingsStore>()) store->SetString(shell::keys::Rewarded, shell::keys::RewardedDouble);
    requestRewardedPaying(kCoinsPerWin);
    // Keeps the button from asking for a second advert.
    if (engine::Button* button = DoubleReward.get()) button->interactable = false;
}

}  // namespace games::popcorn
