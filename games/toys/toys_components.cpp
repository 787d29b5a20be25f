/*
 * Fills the process-wide class registry with the toys' component types; finding Scene_Manager
 * there means an earlier call already ran, so that name has to stay in the list for repeated calls
 * to add nothing.
 */
#include "games/toys/toys_components.h"

#include "games/toys/balloongame.h"
#include "games/toys/ball_dropper.h"
#include "games/toys/break_script.h"
#include "games/toys/destroy_after.h"
#include "games/toys/scene_manager.h"

namespace games::toys {

void registerToysComponents() {
    auto& registry = engine::ClassRegistry::global();
    if (registry.find("Scene_Manager")) return;  // once per process
    registry.add<Scene_Manager>("Scene_Manager");
    registry.add<BreakScript>("BreakScript");
    registry.add<Balloongame>("Balloongame");
    // Scene helpers of the toy scenes.
    registry.add<BallDropper>("BallDropper");
    registry.add<DestroyAfter>("DestroyAfter");
}

}  // namespace games::toys
