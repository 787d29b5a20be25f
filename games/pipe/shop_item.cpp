/*
 * Shows one skin in the shop and turns a press into a selection or a purchase. A purchase ends in
 * the same Select() as a press on an owned skin, so the stored choice and the shop's marker move
 * together. Ownership and the choice live in the store, while coins are taken from the game
 * manager's purse and then stored.
 */
#include "games/pipe/shop_item.h"

#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/pipe_store.h"
#include "games/pipe/shop_manager.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::pipe {

void ShopItem::bind(engine::ClassBinder<ShopItem>& b) {
    b.field("priceText", &ShopItem::priceText)
        .doc("label showing the skin's price")
        .field("iconImage", &ShopItem::iconImage)
        .doc("image showing the skin's icon")
        .field("locker", &ShopItem::locker)
        .doc("shown while the skin is locked");
    b.op("HandleButtonPress", &ShopItem::HandleButtonPress)
        .doc("buys the skin if the coins suffice, or selects it when owned")
        .op("Select", &ShopItem::Select)
        .doc("stores the choice and moves the shop's marker onto this entry");
}

void ShopItem::SetItem(ShopItemData record) {
    item = std::move(record);
    if (priceText) priceText->setText(std::to_string(item.Price()));
    if (iconImage) iconImage->sprite = item.Icon();
    if (locker) locker->setActive(!item.IsUnlocked(*this));
}

void ShopItem::HandleButtonPress() {
    if (item.IsUnlocked(*this)) Select();
    else Buy();
}

// Does not test ownership itself; HandleButtonPress() sends only locked skins here.
void ShopItem::Buy() {
    auto* manager = GameManagerPipe::Instance();
    if (!manager) {
        engine::logWarning("[ShopItem] no game manager to pay '", item.name, "' from");
        return;
    }
    // A price of 300 needs a purse of at least 300, which leaves 0; with 299 the press does
    // nothing.
    if (manager->coinPurse < item.Price()) return;
    manager->coinPurse -= item.Price();
    // Stored at once, so that leaving or losing the level cannot hand the coins back while
    // the skin stays unlocked.
    shell::writeInt(*this, shell::keys::TotalCoins, manager->coinPurse);
    // Every coin label (shop, level screen) shows the new total now, not when next enabled.
    GameManagerPipe::OnCoinsChange.raise();
    item.SetIsUnlocked(*this, true);
    // Passes a copy of the item back in, which is redrawn so that the lock disappears now that the
    // skin is stored as unlocked.
    SetItem(item);
    Select();
}

void ShopItem::Select() {
    writeString(*this, shell::keys::skin_selected, item.name);
    if (auto* shop = ShopManager::Instance()) shop->Select(&gameObject());
}

}  // namespace games::pipe
