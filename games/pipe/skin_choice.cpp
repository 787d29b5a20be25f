/*
 * Turns the stored choice into a skin that can supply props, either by loading the named record or
 * by drawing among the unlocked ones. Both paths return an empty optional and a reason on failure,
 * which lets one fallback serve them both.
 */
#include "games/pipe/skin_choice.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace games::pipe {

namespace {

std::optional<ShopItemData> loadUsable(engine::Assets& assets, const std::string& name, std::string& why) {
    ShopItemData skin;
    if (!loadSkin(assets, name, skin, why)) return std::nullopt;
    if (!skin.pipePrefab) {
        why = "skin '" + name + "' has no prop template";
        return std::nullopt;
    }
    return skin;
}

std::optional<ShopItemData> drawUnlocked(const engine::Component& reader, std::string& why) {
    std::vector<ShopItemData> unlocked;
    for (ShopItemData& skin : loadAllSkins(reader.engine().assets()))
        if (skin.name != kRandomSkin && skin.pipePrefab && skin.IsUnlocked(reader)) unlocked.push_back(std::move(skin));
    if (unlocked.empty()) {
        why = "no unlocked skin to draw from";
        return std::nullopt;
    }
    // The index relies on range() leaving out its upper bound: three skins must give 0, 1 or 2.
    int index = reader.engine().random().range(0, static_cast<int>(unlocked.size()));
    return std::move(unlocked[static_cast<size_t>(index)]);
}

}  // namespace

std::optional<ShopItemData> chooseTrackSkin(const engine::Component& reader, const std::string& selected) {
    engine::Assets& assets = reader.engine().assets();
    std::string why;
    std::optional<ShopItemData> skin = selected == kRandomSkin ? drawUnlocked(reader, why) : loadUsable(assets, selected, why);
    if (skin) return skin;
    // Logged before the fallback is tried, because that call can overwrite `why`. If the default
    // was itself the choice, it is simply tried a second time.
    engine::logWarning("[PipeGenerator] skin '", selected, "' cannot be used (", why, "); using '", kDefaultSkin, "'");
    skin = loadUsable(assets, kDefaultSkin, why);
    if (!skin) engine::logError("[PipeGenerator] the default skin cannot be used: ", why);
    return skin;
}

}  // namespace games::pipe
