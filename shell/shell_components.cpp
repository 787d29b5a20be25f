/*
 * Fills the global class registry with the shell's components, each under the name of its class. A
 * new shell component needs its own line in the list.
 */
#include "shell/shell_components.h"

#include "shell/frame_rate.h"
#include "shell/level_manager.h"
#include "shell/menu_manager.h"
#include "shell/music.h"
#include "shell/progress_labels.h"
#include "shell/tile_level.h"
#include "shell/rotators.h"
#include "shell/scene_load_manager.h"
#include "shell/spiro_menus.h"
#include "shell/starting_scene.h"
#include "shell/ui_settings.h"

namespace shell {

void registerShellComponents() {
    auto& registry = engine::ClassRegistry::global();
    // This name is the first one added, so finding it means an earlier call has run, and a
    // repeated call adds nothing twice. Keep the tested name in the list, or the guard no longer
    // works.
    if (registry.find("SceneLoadManager")) return;
    registry.add<SceneLoadManager>("SceneLoadManager");
    registry.add<MenuManager>("MenuManager");
    registry.add<ButtonInfo>("ButtonInfo");
    registry.add<LevelManager>("LevelManager");
    registry.add<StartingScene>("StartingScene");
    registry.add<playmenu>("playmenu");
    registry.add<MianMenu>("MianMenu");
    registry.add<FrameRate>("FrameRate");
    registry.add<Music>("Music");
    registry.add<SimpleRotator>("SimpleRotator");
    registry.add<RotateMe>("RotateMe");
    registry.add<Rotate>("Rotate");
    registry.add<UISettings>("UISettings");
    registry.add<ProgressLabels>("ProgressLabels");
    registry.add<TileLevel>("TileLevel");
}

}  // namespace shell
