/*
 * Fills the engine's global class registry with the pipe game's component types, each under the
 * string that scene files name it by. A new component of this game needs its own line here, and a
 * string that scenes already use must stay as it is. Calling the function again changes nothing.
 */
#include "games/pipe/pipe_components.h"

#include "games/pipe/break_effect.h"
#include "games/pipe/camera_follow.h"
#include "games/pipe/camera_shake.h"
#include "games/pipe/coins.h"
#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/grid_layout_pipe.h"
#include "games/pipe/level_theme.h"
#include "games/pipe/panel_switch_pipe.h"
#include "games/pipe/pipe.h"
#include "games/pipe/pipe_generator.h"
#include "games/pipe/player_controller_pipe.h"
#include "games/pipe/prop_line.h"
#include "games/pipe/prop_pool.h"
#include "games/pipe/shop_item.h"
#include "games/pipe/shop_manager.h"
#include "games/pipe/sound_manager_pips.h"
#include "games/pipe/ui_game.h"
#include "games/pipe/ui_game_over.h"
#include "games/pipe/ui_manager_pipe.h"

namespace games::pipe {

void registerPipeComponents() {
    auto& registry = engine::ClassRegistry::global();
    // The first class added stands for the whole set: once it is found, nothing below runs. It
    // must therefore stay part of the list, and a GameManagerPipe registered elsewhere beforehand
    // would keep the other classes out.
    if (registry.find("GameManagerPipe")) return;  // once per process
    registry.add<GameManagerPipe>("GameManagerPipe");
    registry.add<UIManagerPipe>("UIManagerPipe");
    registry.add<UIGame>("UIGame");
    registry.add<UIGameOver>("UIGameOver");
    registry.add<Coins>("Coins");
    registry.add<SoundManagerPips>("SoundManagerPips");
    registry.add<PipeGenerator>("PipeGenerator");
    registry.add<Pipe>("Pipe");
    registry.add<PropPool>("PropPool");
    registry.add<PropLine>("PropLine");
    registry.add<LevelTheme>("LevelTheme");
    registry.add<PlayerControllerPipe>("PlayerControllerPipe");
    registry.add<BreakEffect>("BreakEffect");
    registry.add<CameraFollow>("CameraFollow");
    registry.add<CameraShake>("CameraShake");
    registry.add<ShopItem>("ShopItem");
    registry.add<ShopManager>("ShopManager");
    // Scene helpers of the pipe level: the shop panel's switch and its entries' layout.
    registry.add<PanelSwitchPipe>("PanelSwitchPipe");
    registry.add<GridLayoutPipe>("GridLayoutPipe");
}

}  // namespace games::pipe
