/*
 * Turns a button press into a scene load. The pressed object's ButtonInfo supplies a scene prefix
 * and a counter key, the settings store supplies the number, and the two are joined into the scene
 * name.
 */
#include "shell/menu_manager.h"

#include "platform/core/log.h"
#include "shell/settings_access.h"

namespace shell {

void ButtonInfo::bind(engine::ClassBinder<ButtonInfo>& b) {
    b.field("SceneName", &ButtonInfo::SceneName)
        .doc("scene name prefix the button opens, followed by its stored level number")
        .field("LevelSaveName", &ButtonInfo::LevelSaveName)
        .doc("settings key of the button's level counter (\"SCnumber\")");
}

void MenuManager::bind(engine::ClassBinder<MenuManager>& b) {
    b.field("level", &MenuManager::level)
        .doc("the level number last read from the counter")
        .field("sceneName", &MenuManager::sceneName)
        .doc("the scene name prefix last used")
        .field("levelsaveName", &MenuManager::levelsaveName)
        .doc("the counter key last used")
        .op("LoadScene", &MenuManager::LoadScene)
        .doc("opens ButtonInfo.SceneName followed by the stored counter (default 1) of the pressed button's object")
        .op("LoadSingleLevel", &MenuManager::LoadSingleLevel)
        .doc("opens the named scene (single-scene games, the way home)");
}

// A null button or one without ButtonInfo is logged and loads nothing, and the three remembered
// fields keep their earlier values.
void MenuManager::LoadScene(engine::GameObject* button) {
    const ButtonInfo* info = button ? button->getComponent<ButtonInfo>() : nullptr;
    if (!info) {
        engine::logError("MenuManager.LoadScene: ",
                         button ? "object '" + button->path() + "' has no ButtonInfo" : std::string("no button object"));
        return;
    }
    sceneName = info->SceneName;
    levelsaveName = info->LevelSaveName;
    // Read afresh at each press, so a counter changed since the last one takes effect; a counter
    // never stored gives 1.
    level = readInt(*this, levelsaveName, 1);
    engine::logInfo(sceneName);
    // Prefix "SC" with a stored 4 loads "SC4".
    engine().scenes().load(sceneName + std::to_string(level));
}

// The name is used as given, with no number added.
void MenuManager::LoadSingleLevel(const std::string& scene) { engine().scenes().load(scene); }

}  // namespace shell
