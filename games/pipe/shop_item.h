#pragma once
// One entry of the skin shop: shows a skin's price, icon and lock; pressing it selects an
// owned skin, or buys a locked one when the coins suffice.

#include "games/pipe/shop_item_data.h"
#include "platform/core/engine.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace games::pipe {

class ShopItem : public engine::Component {
public:
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::UiImage> iconImage;
    engine::Handle<engine::GameObject> locker;  // shown while the skin is locked
    ShopItemData item;                          // set by the shop, not by the scene

    static void bind(engine::ClassBinder<ShopItem>& b);

    const ShopItemData& Item() const { return item; }
    void SetItem(ShopItemData record);

    void HandleButtonPress();
    // Stores the choice and moves the shop's marker onto this entry.
    void Select();

private:
    void Buy();
};

}  // namespace games::pipe
