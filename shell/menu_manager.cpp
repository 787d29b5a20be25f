#include "shell/menu_manager.h"

#include "platform/core/log.h"
#include "shell/settings_access.h"

namespace shell {

void ButtonInfo::bind(engine::ClassBinder<ButtonInfo>& b) {
    b.field("SceneName", &ButtonInfo::SceneName).field("LevelSaveName", &ButtonInfo::LevelSaveName);
}

void MenuManager::bind(engine::ClassBinder<MenuManager>& b) {
    b.field("level", &MenuManager::level)
        .field("sceneName", &MenuManager::sceneName)
        .field("levelsaveName", &MenuManager::levelsaveName)
        .op("LoadScene", &MenuManager::LoadScene)
        .op("LoadSingleLevel", &MenuManager::LoadSingleLevel);
}

void MenuManager::LoadScene(engine::GameObject* button) {
    const ButtonInfo* info = button ? button->getComponent<ButtonInfo>() : nullptr;
    if (!info) {
        engine::logError("MenuManager.LoadScene: ",
                         button ? "object '" + button->path() + "' has no ButtonInfo" : std::string("no button object"));
        return;
    }
    sceneName = info->SceneName;
    levelsaveName = info->LevelSaveName;
    level = readInt(*this, levelsaveName, 1);
    engine::logInfo(sceneName);
    engine().scenes().load(sceneName + std::to_string(level));
}

void MenuManager::LoadSingleLevel(const std::string& scene) { engine().scenes().load(scene); }

}  // namespace shell
