#pragma once
// How the rope levels move on: the level counter "ROPnumber" runs 1 to 5 and round again, and
// every move forwards shows one more on the shared "Score" and "NextLevel" labels.

#include "platform/core/engine.h"
#include "shell/keys.h"

namespace games::rope {

inline constexpr int kLastRopeLevel = shell::keys::Rope.lastLevel;
inline constexpr int kWinCoins = 100;

// The level after `candidate`: `candidate`, unless the stored counter (read with the default 0)
// is the last level, then 1. Stores it under "ROPnumber" and opens its scene.
int openRopeLevel(const engine::Component& by, int candidate);

// "Score" := levelNum + 1 (logged as "Level_Num" and the number) and "NextLevel" :=
// nextLevelNo + 1; both counters are advanced in place.
void advanceLevelLabels(const engine::Component& by, int& levelNum, int& nextLevelNo);

}  // namespace games::rope
