/*
 * Adds the popcorn component classes to the global class registry, each under the name it is
 * looked up by.
 */
#include "games/popcorn/popcorn_components.h"

#include "games/popcorn/bg_change.h"
#include "games/popcorn/ground.h"
#include "games/popcorn/ingame.h"
#include "games/popcorn/ingame_ui.h"
#include "games/popcorn/main_menu.h"
#include "games/popcorn/shape.h"
#include "games/popcorn/sound_manager.h"
#include "games/popcorn/spawner.h"
#include "games/popcorn/ticks.h"
#include "games/popcorn/vehicle.h"

namespace games::popcorn {

void registerPopcornComponents() {
    auto& registry = engine::ClassRegistry::global();
    // Spawner is the first class added and stands for the whole set, so a second call changes
    // nothing. If that name is already taken, none of the classes below are added.
    if (registry.find("Spawner")) return;
    registry.add<Spawner>("Spawner");
    registry.add<Shape>("Shape");
    registry.add<Ticks>("Ticks");
    registry.add<ground>("ground");
    registry.add<IngameUi>("IngameUi");
    registry.add<Vehicle>("Vehicle");
    registry.add<soundmanager_PopCorn>("soundmanager_PopCorn");
    registry.add<BGChange>("BGChange");
    registry.add<ingame>("ingame");
    registry.add<MainMenu_PopCorn>("MainMenu_PopCorn");
}

}  // namespace games::popcorn
