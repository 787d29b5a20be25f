/*
 * Makes the rubber game's components known to the engine's global class registry, so that scene
 * files can name them. A single function adds them all, and a lookup at its start turns repeated
 * calls into no-ops.
 */
#include "games/rubber/rubber_components.h"

#include "games/rubber/aim_cursor.h"
#include "games/rubber/band.h"
#include "games/rubber/band_manager.h"
#include "games/rubber/collect_the_balls.h"
#include "games/rubber/environment_manager.h"
#include "games/rubber/ground_rubber_band.h"
#include "games/rubber/input_manager.h"
#include "games/rubber/level_manager_rubber_cut.h"
#include "games/rubber/main_menu_rubber_cut.h"
#include "games/rubber/rubber_band.h"
#include "games/rubber/special_level.h"
#include "games/rubber/special_level_ui.h"
#include "games/rubber/surface_band.h"
#include "games/rubber/ui_manager_rubber_cut.h"

namespace games::rubber {

void registerRubberComponents() {
    auto& registry = engine::ClassRegistry::global();
    // BandManager stands for the whole set: it is added first, so finding it means an earlier call
    // came this way and the rest are skipped too. It must therefore not be registered elsewhere
    // before this call.
    if (registry.find("BandManager")) return;  // once per process
    registry.add<BandManager>("BandManager");
    registry.add<InputManager>("InputManager");
    registry.add<AimCursor>("AimCursor");
    registry.add<RubberBand>("RubberBand");
    registry.add<Ground_RubberBand>("Ground_RubberBand");
    registry.add<Band>("Band");
    registry.add<SurfaceBand>("SurfaceBand");
    registry.add<EnvironmentManager>("EnvironmentManager");
    registry.add<LevelManager_RubberCut>("LevelManager_RubberCut");
    registry.add<CollectTheBalls>("CollectTheBalls");
    registry.add<SpecialLevel>("SpecialLevel");
    registry.add<SpecialLevel_UI>("SpecialLevel_UI");
    registry.add<UIManager_RubberCut>("UIManager_RubberCut");
    registry.add<MainMenu_RubberCut>("MainMenu_RubberCut");
}

}  // namespace games::rubber
