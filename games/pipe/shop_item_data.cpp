/*
 * Loads skin records from the resource folder and keeps their ownership in the settings store. The
 * record itself holds no bought state, so every copy of a skin gives the same answer for the same
 * store. Loading the whole folder goes through the single-skin loader.
 */
#include "games/pipe/shop_item_data.h"

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/records.h"
#include "platform/render/sprite.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::pipe {

void ShopItemData::bind(engine::StructBinder<ShopItemData>& b) {
    b.field("price", &ShopItemData::price)
        .unit("coins")
        .doc("price of the skin")
        .field("icon", &ShopItemData::icon)
        .doc("the skin's icon")
        .field("isPreunlocked", &ShopItemData::isPreunlocked)
        .doc("owned from the start")
        .field("pipePrefab", &ShopItemData::pipePrefab)
        .doc("the pipe block template the skin uses");
}

bool ShopItemData::IsUnlocked(const engine::Component& reader) const {
    // A missing entry reads as 0, meaning locked. A pre-unlocked skin stays owned even after
    // SetIsUnlocked() has stored 0.
    return isPreunlocked || shell::readInt(reader, shell::keys::skinUnlocked(name), 0) == 1;
}

void ShopItemData::SetIsUnlocked(const engine::Component& writer, bool unlocked) const {
    shell::writeInt(writer, shell::keys::skinUnlocked(name), unlocked ? 1 : 0);
}

bool loadSkin(engine::Assets& assets, const std::string& name, ShopItemData& out, std::string& error) {
    // Filled as a local first, so a failed load leaves `out` untouched. The name is set afterwards
    // because it is not a field of the file.
    ShopItemData record;
    if (!engine::loadRecord(assets, kSkinFolder, name, record, error)) return false;
    record.name = name;
    out = std::move(record);
    return true;
}

std::vector<ShopItemData> loadAllSkins(engine::Assets& assets) {
    std::vector<ShopItemData> out;
    for (const std::string& name : assets.listResources(kSkinFolder)) {
        ShopItemData record;
        std::string error;
        // One unreadable record costs only its own entry; the loop goes on with the rest.
        if (loadSkin(assets, name, record, error)) out.push_back(std::move(record));
        else engine::logError(error);
    }
    return out;
}

}  // namespace games::pipe
