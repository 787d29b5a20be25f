/*
 * Fills the engine's global class registry with the soap game's component types, pairing each C++
 * class with the string it is looked up by. It is one function that creates no objects; it has to
 * run before anything asks the registry for one of these names.
 */
#include "games/soap/soap_components.h"

#include "games/soap/audio_manager.h"
#include "games/soap/game_manager.h"
#include "games/soap/game_ui.h"
#include "games/soap/ground.h"
#include "games/soap/in_game_panel.h"
#include "games/soap/knife.h"
#include "games/soap/knife_control.h"
#include "games/soap/knife_edges.h"
#include "games/soap/level_complete_panel.h"
#include "games/soap/level_fail_panel.h"
#include "games/soap/main_object.h"
#include "games/soap/mouse_rotation.h"
#include "games/soap/soap.h"
#include "games/soap/soap_bar_look.h"
#include "games/soap/soap_layer.h"
#include "games/soap/start_scene.h"

namespace games::soap {

void registerSoapComponents() {
    auto& registry = engine::ClassRegistry::global();
    // "Soap" is the first name added below, so finding it stands for the whole list and a repeated
    // call adds nothing. The test looks at no other name: if "Soap" were registered elsewhere
    // beforehand, the remaining classes would be skipped.
    if (registry.find("Soap")) return;
    registry.add<Soap>("Soap");
    registry.add<SoapLayer>("SoapLayer");
    registry.add<SoapBarLook>("SoapBarLook");
    registry.add<Knife>("Knife");
    registry.add<KnifeControl>("KnifeControl");
    registry.add<Knife_Colliders>("Knife_Colliders");
    registry.add<Knife_Sharpe>("Knife_Sharpe");
    registry.add<Knife_Blunt>("Knife_Blunt");
    registry.add<Ground>("Ground");
    registry.add<MainObjectsoapcutting>("MainObjectsoapcutting");
    registry.add<MouseRotationsoapcutting>("MouseRotationsoapcutting");
    registry.add<GameManagersoapcutting>("GameManagersoapcutting");
    registry.add<GameUIsoapcutting>("GameUIsoapcutting");
    registry.add<InGamesoapcutting>("InGamesoapcutting");
    registry.add<LevelCompletesoapcutting>("LevelCompletesoapcutting");
    registry.add<LevelFailsoapcutting>("LevelFailsoapcutting");
    registry.add<StartScenesoapcutting>("StartScenesoapcutting");
    registry.add<AudioManagersoapcutting>("AudioManagersoapcutting");
}

}  // namespace games::soap
