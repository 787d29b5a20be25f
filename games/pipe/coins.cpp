/*
 * Listens to the manager's coin event only while enabled; onDisable removes the subscription, so
 * the event no longer calls into this label.
 */
#include "games/pipe/coins.h"

#include "games/pipe/game_manager_pipe.h"
#include "platform/ui/text.h"

namespace games::pipe {

void Coins::bind(engine::ClassBinder<Coins>& b) {
    b.field("coinsText", &Coins::coinsText).doc("label showing the coin purse (\"TotalCoins\")");
    b.op("UpdateCoins", &Coins::UpdateCoins).doc("writes the stored coin purse on the label");
}

void Coins::onEnable() {
    GameManagerPipe::OnCoinsChange.add(this, [this] { UpdateCoins(); });
    // Picks up changes made while the label was disabled and not listening.
    UpdateCoins();
}

void Coins::onDisable() { GameManagerPipe::OnCoinsChange.remove(this); }

void Coins::UpdateCoins() {
    auto* manager = GameManagerPipe::Instance();
    if (manager && coinsText) coinsText->setText(std::to_string(manager->coinPurse));
}

}  // namespace games::pipe
