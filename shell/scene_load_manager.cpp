/*
 * Hands the first scene over to the main menu, which it loads by name rather than by build index.
 */
#include "shell/scene_load_manager.h"

#include "shell/scene_names.h"

namespace shell {

void SceneLoadManager::start() { engine().scenes().load(scenes::MainMenu); }

}  // namespace shell
