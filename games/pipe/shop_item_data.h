#pragma once
// A pipe skin: one record per skin in the resource folder "Skins"
// (content/Resources/Skins/<name>.json). The record's file name is the skin's identity; the
// record names its price, its shop icon, whether it is owned from the start, and the prop
// template the track places in its prop lines.
//
//   { "price": 300, "icon": "sprites/pipe/skin_cube.png", "isPreunlocked": false,
//     "pipePrefab": "templates/pipe/prop_cube.tpl" }

#include <memory>
#include <string>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/core/reflection.h"

namespace engine {
class Assets;
class Component;
class Sprite;
}  // namespace engine

namespace games::pipe {

inline constexpr const char* kSkinFolder = "Skins";
// The skin record that stands for "a random unlocked skin at every level start".
inline constexpr const char* kRandomSkin = "pipe_0_random";
// The skin used when the stored choice cannot be used.
inline constexpr const char* kDefaultSkin = "pipe_1";

struct ShopItemData {
    std::string name;  // the record's file name, not a field of the file
    int price = 0;
    std::shared_ptr<engine::Sprite> icon;
    bool isPreunlocked = false;
    engine::Prefab pipePrefab;

    static void bind(engine::StructBinder<ShopItemData>& b);

    int Price() const { return price; }
    const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
    const engine::Prefab& PipePrefab() const { return pipePrefab; }

    // Owned: pre-unlocked, or "<name>_unlocked" stored as exactly 1. Read and written through
    // the store of the component that asks.
    bool IsUnlocked(const engine::Component& reader) const;
    void SetIsUnlocked(const engine::Component& writer, bool unlocked) const;
};

// One skin by name; false with `error` naming the file when it is missing or malformed.
bool loadSkin(engine::Assets& assets, const std::string& name, ShopItemData& out, std::string& error);
// Every readable skin of the folder, in name order; the errors of unreadable ones are logged.
std::vector<ShopItemData> loadAllSkins(engine::Assets& assets);

}  // namespace games::pipe
