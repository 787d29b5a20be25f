#pragma once
// Every key of the settings store that the game reads or writes, in one place, so that no game
// spells a key by hand. Each constant is named exactly like the key it holds: the store's keys
// are case-sensitive, and "Score" and "score" are two keys here as they are in the store.
//
// Integers are signed 32-bit; flags are stored as 0 and 1. Defaults belong to the readers and
// are noted with each key where they differ between readers.

#include <string>
#include <string_view>

namespace shell::keys {

// ---- shared by all games ----
// The coin purse of every game (default 0).
inline constexpr const char* TotalCoins = "TotalCoins";
// The level number shown as the current / next level (default 0; the tray screen passes 1 / 2).
inline constexpr const char* Score = "Score";
inline constexpr const char* NextLevel = "NextLevel";
// What the level circles read on a fresh store ("Score" this level, "NextLevel" the next one);
// every reader passes these, so the two circles start at 1 and 2 and move on together.
inline constexpr int ScoreFirst = 1;
inline constexpr int NextLevelFirst = 2;
// Not 0: every advert is off (default 0). Written by the remote ads switch.
inline constexpr const char* RemoveAds = "RemoveAds";
// A string: the reward last asked for; written, never read.
inline constexpr const char* Rewarded = "Rewarded";
inline constexpr const char* RewardedDouble = "Double";  // the value the double-reward buttons store
// A level number read differently by the pipe game, the soap screens and the start-up scene.
inline constexpr const char* level = "level";
// 1 once a tap-to-play screen has been passed (default 0).
inline constexpr const char* once = "once";

// ---- level counters of the scene families (see Family below) ----
inline constexpr const char* PCnumber = "PCnumber";
inline constexpr const char* ROPnumber = "ROPnumber";
inline constexpr const char* RCnumber = "RCnumber";
inline constexpr const char* SCnumber = "SCnumber";
inline constexpr const char* traynumber = "traynumber";
// Index 0 to 4 of the object the single squeeze scene shows (default 0).
inline constexpr const char* SqueezedObject = "SqueezedObject";

// ---- pipe game and its skin shop ----
// Score of the last pipe run (not the shared "Score").
inline constexpr const char* score = "score";
inline constexpr const char* bestScore = "bestScore";
// A string: the chosen skin item's name.
inline constexpr const char* skin_selected = "skin_selected";
// "<skin item name>_unlocked": 1 once the item has been bought (default 0).
inline std::string skinUnlocked(std::string_view skinName) { return std::string(skinName) + "_unlocked"; }

// ---- gear and colour shop ----
inline constexpr const char* Cash = "Cash";
// "Gun<index>": 1 when the colour of that index is owned (index 0 gives "Gun0").
inline std::string gun(int colourIndex) { return "Gun" + std::to_string(colourIndex); }
inline constexpr const char* currentcolor = "currentcolor";
inline constexpr const char* currentspiro = "currentspiro";

// ---- advert pacing counters (read only by their writers) ----
inline constexpr const char* LevelCompleteads = "LevelCompleteads";
inline constexpr const char* LevelFailads = "LevelFailads";

// ---- read but never written by the game (the reader's default always applies) ----
inline constexpr const char* Levelnum = "Levelnum";          // default 0
inline constexpr const char* loadformleft = "loadformleft";  // default 1
inline constexpr const char* normal = "normal";              // default 1

// ---- on/off toggles of the main menu (UISettings.settingName in the scene; 1 is on) ----
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Vibration = "Vibration";

// ---- scene families ----
// A game whose levels are the scenes `prefix` + level number in decimal ("SC" and 4 give
// "SC4"), numbered 1 to `lastLevel`, with its level counter stored under `counterKey`.
struct Family {
    const char* prefix;
    const char* counterKey;
    int lastLevel;
};
inline constexpr Family Popcorn{"PC", PCnumber, 5};  // also advanced by the pencil colouring
inline constexpr Family Rope{"ROP", ROPnumber, 5};
inline constexpr Family RubberCut{"RC", RCnumber, 5};
inline constexpr Family SoapCutting{"SC", SCnumber, 6};
inline constexpr Family Trays{"Tray", traynumber, 6};
inline constexpr Family kFamilies[] = {Popcorn, Rope, RubberCut, SoapCutting, Trays};

inline std::string levelScene(const Family& family, int levelNumber) { return family.prefix + std::to_string(levelNumber); }

}  // namespace shell::keys
