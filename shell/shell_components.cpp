#include "shell/shell_components.h"

#include "shell/scene_load_manager.h"

namespace shell {

void registerShellComponents() {
    auto& registry = engine::ClassRegistry::global();
    if (registry.find("SceneLoadManager")) return;
    registry.add<SceneLoadManager>("SceneLoadManager");
}

}  // namespace shell
