#include "games/rope/rope_progress.h"

#include "platform/core/log.h"
#include "shell/settings_access.h"

namespace games::rope {

int openRopeLevel(const engine::Component& by, int candidate) {
    namespace keys = shell::keys;
    const int level = shell::readInt(by, keys::ROPnumber, 0) == kLastRopeLevel ? 1 : candidate;
    shell::writeInt(by, keys::ROPnumber, level);
    // The switch happens at the end of the frame, so what the caller stores after this still
    // lands before the next level reads it.
    by.engine().scenes().load(shell::keys::levelScene(keys::Rope, level));
    return level;
}

void advanceLevelLabels(const engine::Component& by, int& levelNum, int& nextLevelNo) {
    levelNum += 1;
    engine::logError("Level_Num", levelNum);
    shell::writeInt(by, shell::keys::Score, levelNum);
    nextLevelNo += 1;
    shell::writeInt(by, shell::keys::NextLevel, nextLevelNo);
}

}  // namespace games::rope
