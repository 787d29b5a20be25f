/*
 * Adds the rope game's component classes to the global registry, pairing each type with the name
 * scene files use for it. It has to run before anything looks these classes up by name.
 */
#include "games/rope/rope_unroll_components.h"

#include "games/rope/audio_manager.h"
#include "games/rope/game_manager.h"
#include "games/rope/game_ui.h"
#include "games/rope/level_complete.h"
#include "games/rope/level_fail.h"
#include "games/rope/material_manager.h"
#include "games/rope/menu.h"
#include "games/rope/move_coins.h"
#include "games/rope/out_destroyer.h"
#include "games/rope/pointer_offset.h"
#include "games/rope/rope_end.h"
#include "games/rope/rope_ignore_layer_resetter.h"
#include "games/rope/rotate_camera.h"
#include "games/rope/rotate_object.h"
#include "games/rope/sound_cues.h"

namespace games::rope {

void registerRopeUnrollComponents() {
    auto& registry = engine::ClassRegistry::global();
    // RotateObject stands for the whole set, which makes a repeat call do nothing. It therefore
    // has to stay in the list below, and another module registering that name first would cause
    // all the others to be skipped.
    if (registry.find("RotateObject")) return;
    registry.add<RotateObject>("RotateObject");
    registry.add<MoveCoins>("MoveCoins");
    registry.add<materialmanager>("materialmanager");
    registry.add<RopeIgnoreLayerResetter>("RopeIgnoreLayerResetter");
    registry.add<OutDestroyer>("OutDestroyer");
    registry.add<RopeEnd>("RopeEnd");
    registry.add<RotateCamera>("RotateCamera");
    registry.add<RopePointerOffset>("RopePointerOffset");
    registry.add<GameManagerRopUnroll>("GameManagerRopUnroll");
    registry.add<GameUIRopUnroll>("GameUIRopUnroll");
    registry.add<LevelComplete>("LevelComplete");
    registry.add<LevelFail>("LevelFail");
    registry.add<MenuRopUnroll>("MenuRopUnroll");
    registry.add<AudioManagerRopUnroll>("AudioManagerRopUnroll");
    registry.add<RopeSoundCues>("RopeSoundCues");
}

}  // namespace games::rope
