#pragma once
// Registers the rope unroll game's component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   RotateObject             rotate_object.h               the object the player turns, with the rope wound round it
//   MoveCoins                move_coins.h                  the coin that a lost bend gives
//   materialmanager          material_manager.h            the level's material colours, written in the scene as colour strings
//   RopeIgnoreLayerResetter  rope_ignore_layer_resetter.h  puts its object on the layer ray casts pass through
//   OutDestroyer             out_destroyer.h               removes an object fallen far out of the level
//   RopeEnd                  rope_end.h                    the loose end of a rope, pushed by the shared pointer offset
//   RotateCamera             rotate_camera.h               a camera behind its target that sways with the pointer offset
//   RopePointerOffset        pointer_offset.h              the pointer offset that the rope's end and the swaying camera share
//   GameManagerRopUnroll     game_manager.h                the rope level's manager
//   GameUIRopUnroll          game_ui.h                     the rope level's screen
//   LevelComplete            level_complete.h              the rope level-complete panel
//   LevelFail                level_fail.h                  the rope level-fail panel
//   MenuRopUnroll            menu.h                        a start screen for the rope levels
//   AudioManagerRopUnroll    audio_manager.h               the rope game's sound player
//   RopeSoundCues            sound_cues.h                  the level's way to the kept sound player
namespace games::rope {
void registerRopeUnrollComponents();
}
