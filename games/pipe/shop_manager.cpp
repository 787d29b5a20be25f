/*
 * Builds the shop's entries from the skin records and restores the marker on the stored choice.
 * Each entry receives its skin first and is selected afterwards, which calls back into Select()
 * here to move the marker.
 */
#include "games/pipe/shop_manager.h"

#include "games/pipe/pipe_store.h"
#include "games/pipe/shop_item.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "shell/keys.h"

namespace games::pipe {

void ShopManager::bind(engine::ClassBinder<ShopManager>& b) {
    b.field("itemPrefab", &ShopManager::itemPrefab)
        .doc("one shop entry, carrying ShopItem")
        .field("contentTransform", &ShopManager::contentTransform)
        .doc("the object the entries are placed under")
        .field("selector", &ShopManager::selector)
        .doc("the marker on the selected entry");
    b.op("Select", &ShopManager::Select).doc("puts the marker on `target`, centred at its own size");
}

void ShopManager::awake() {
    SingletonPipe::awake();
    std::vector<ShopItemData> skins = loadAllSkins(engine().assets());
    // Must come before the line below, since front() on an empty vector is undefined.
    if (skins.empty()) return;
    // With nothing stored, the first skin becomes the choice. A stored name that matches no record
    // selects no entry.
    const std::string selected = readString(*this, shell::keys::skin_selected, skins.front().name);
    for (ShopItemData& skin : skins) {
        engine::GameObject* entry = engine::instantiate(engine(), itemPrefab, contentTransform.get());
        auto* shopItem = entry ? entry->getComponent<ShopItem>() : nullptr;
        if (!shopItem) {
            engine::logError("[ShopManager] the entry template makes no ShopItem; the list stops");
            // Removes the unusable entry; those built before it stay in the list.
            if (entry) engine().destroy(entry);
            return;
        }
        // Compared before the move below, which may leave skin.name empty.
        const bool isSelected = skin.name == selected;
        shopItem->SetItem(std::move(skin));
        if (isSelected) shopItem->Select();
    }
}

void ShopManager::Select(engine::GameObject* target) {
    if (!target || !selector) return;
    // There is a single marker, so moving it under the new entry also takes it off the former one.
    engine::RectTransform& marker = *selector;
    marker.transform().setParent(&target->transform(), false);
    marker.anchorMin = {0.5f, 0.5f};
    marker.anchorMax = {0.5f, 0.5f};
    marker.anchoredPosition = {0, 0};
    marker.transform().setLocalScale({1, 1, 1});
}

}  // namespace games::pipe
