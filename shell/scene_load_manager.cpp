#include "shell/scene_load_manager.h"

namespace shell {

void SceneLoadManager::start() { engine().scenes().load("MainMenu"); }

}  // namespace shell
