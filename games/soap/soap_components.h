#pragma once
// Registers the soap game's component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   Soap                      soap.h                  the soap bar of a level
//   SoapLayer                 soap_layer.h            one layer of a soap bar
//   SoapBarLook               soap_bar_look.h         draws the pieces still in the bar as one smooth solid per layer
//   Knife                     knife.h                 the knife
//   KnifeControl              knife_control.h         steers the knife with the finger
//   Knife_Colliders           knife_edges.h           the knife's two edges
//   Knife_Sharpe              knife_edges.h           the sharp edge's trigger
//   Knife_Blunt               knife_edges.h           the blunt edge's solid collider
//   Ground                    ground.h                the trigger volume under the soap that collects shaved pieces
//   MainObjectsoapcutting     main_object.h           the soap with its stand, which turns over and rises when the level is won
//   MouseRotationsoapcutting  mouse_rotation.h        lets a finger turn an object
//   GameManagersoapcutting    game_manager.h          finds the level's soap, knife and ground and holds the end effects
//   GameUIsoapcutting         game_ui.h               the level screen
//   InGamesoapcutting         in_game_panel.h         the in-game panel
//   LevelCompletesoapcutting  level_complete_panel.h  the level-complete panel
//   LevelFailsoapcutting      level_fail_panel.h      the level-failed panel
//   StartScenesoapcutting     start_scene.h           a start screen that opens the numbered scene of the stored "level"
//   AudioManagersoapcutting   audio_manager.h         the soap game's two sounds
namespace games::soap {
void registerSoapComponents();
}
