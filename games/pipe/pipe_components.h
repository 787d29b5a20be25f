#pragma once
// Registers the pipe cutter game's component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   GameManagerPipe       game_manager_pipe.h       the pipe level's game state and scoring
//   UIManagerPipe         ui_manager_pipe.h         shows the one panel that belongs to the game state
//   UIGame                ui_game.h                 the in-game labels
//   UIGameOver            ui_game_over.h            the game-over panel
//   Coins                 coins.h                   a coin label on the pipe game's screens
//   SoundManagerPips      sound_manager_pips.h      the pipe level's sound effects
//   PipeGenerator         pipe_generator.h          the pipe track, built while the cutter climbs it
//   Pipe                  pipe.h                    one block of the pipe track
//   PropPool              prop_pool.h               idle props for the prop lines
//   PropLine              prop_line.h               one line of props around a block
//   LevelTheme            level_theme.h             the level's colours
//   PlayerControllerPipe  player_controller_pipe.h  the cutter
//   BreakEffect           break_effect.h            what is left of a broken cutter
//   CameraFollow          camera_follow.h           keeps its object at a fixed offset from the cutter until the game is over
//   CameraShake           camera_shake.h            shakes the camera by its local position
//   ShopItem              shop_item.h               one entry of the skin shop
//   ShopManager           shop_manager.h            the skin shop's list
//   PanelSwitchPipe       panel_switch_pipe.h       shows and hides one panel from buttons (the skin shop over the menu)
//   GridLayoutPipe        grid_layout_pipe.h        lays the elements under its object out in rows of cells

namespace games::pipe {
void registerPipeComponents();
}
