/*
 * Each enabling hides the whole list of level objects, reads an index from the settings store and
 * activates the object at that index.
 */
#include "shell/level_manager.h"

#include "platform/core/log.h"
#include "shell/settings_access.h"

namespace shell {

void LevelManager::bind(engine::ClassBinder<LevelManager>& b) {
    b.field("requirePref", &LevelManager::requirePref)
        .doc("settings key holding the index of the level object to show (default 0)")
        .field("levels", &LevelManager::levels)
        .doc("the level objects, one of which is shown at a time")
        .field("levelToEnable", &LevelManager::levelToEnable)
        .doc("the index of the level object last shown");
}

void LevelManager::awake() { instance = this; }

void LevelManager::onEnable() {
    // Hiding comes before the index check, so a bad index leaves no level shown.
    for (const auto& level : levels)
        if (level) level->setActive(false);
    levelToEnable = readInt(*this, requirePref, 0);
    // The range is tested first, so the last test never indexes outside the list; with three
    // levels, 0 to 2 pass unless that handle is empty.
    if (levelToEnable < 0 || levelToEnable >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(levelToEnable)]) {
        engine::logError("LevelManager on '", gameObject().path(), "': '", requirePref, "' names level ", levelToEnable,
                         ", but there are ", levels.size(), " level objects; none is shown");
        return;
    }
    levels[static_cast<size_t>(levelToEnable)]->setActive(true);
}

}  // namespace shell
