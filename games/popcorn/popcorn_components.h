#pragma once
// Registers the popcorn game's component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   Spawner               spawner.h        pours popcorn while the pointer is held
//   Shape                 shape.h          marks the container object that receives the poured pieces
//   Ticks                 ticks.h          one of the three marks inside the container
//   ground                ground.h         the volume below the container
//   IngameUi              ingame_ui.h      the level flow of a popcorn level
//   Vehicle               vehicle.h        the vehicle that carries the container, and its character
//   soundmanager_PopCorn  sound_manager.h  the popcorn level's sound player
//   BGChange              bg_change.h      shows a random background picture when the level starts
//   ingame                ingame.h         a pair of retry and home buttons outside the end panels
//   MainMenu_PopCorn      main_menu.h      the popcorn game's own start screen
namespace games::popcorn {
void registerPopcornComponents();
}
