/*
 * Casts a ray each frame while InputManager reports a hold, and sorts what it meets by tag. A
 * tagged band goes to the cut step, which has BandManager spawn a loose band at the hit point,
 * switches the struck one off and schedules the level check.
 */
#include "games/rubber/aim_cursor.h"

#include "games/rubber/band_manager.h"
#include "games/rubber/input_manager.h"
#include "games/rubber/level_manager_rubber_cut.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"

namespace games::rubber {

void AimCursor::bind(engine::ClassBinder<AimCursor>& b) {
    b.field("aim", &AimCursor::aim)
        .doc("the blade's edge the cutting ray starts from")
        .field("rayDistance", &AimCursor::rayDistance)
        .unit("metres")
        .doc("how far the cutting ray reaches into the scene")
        .field("layerMask", &AimCursor::layerMask)
        .doc("physics layers the cutting ray can meet");
}

void AimCursor::awake() { instance = this; }

void AimCursor::update() {
    InputManager* input = InputManager::instance.get();
    engine::GameObject* origin = aim.get();
    engine::PhysicsWorld* world = engine::PhysicsWorld::of(engine());
    if (!input || !input->onHold || !origin || !world) return;
    engine::RaycastHit found;
    if (!world->raycast(origin->transform().position(), kRayDirection, rayDistance, found, layerMask)) return;
    // Stored before the tags are looked at, so hit also records things that are not bands; cut
    // takes its spawn point from here.
    hit = {found.collider, found.point, found.distance};
    engine::GameObject& band = *found.gameObject;
    // Diagonal bands share the vertical loose band; an object with none of the three tags is left
    // alone.
    if (band.compareTag(BandManager::kVerticalTag) || band.compareTag(BandManager::kDiagonalTag)) cut(band, true);
    else if (band.compareTag(BandManager::kHorizontalTag)) cut(band, false);
}

void AimCursor::cut(engine::GameObject& band, bool vertical) {
    BandManager* manager = BandManager::instance.get();
    // Returning here leaves the struck band active and schedules no level check.
    if (!manager) {
        engine::logError("AimCursor: no BandManager to throw the cut band '", band.name(), "'");
        return;
    }
    const auto* renderer = band.getComponent<engine::MeshRenderer>();
    // The loose band takes the struck band's drawn colour, or white if it has no MeshRenderer.
    const engine::Color color = renderer ? renderer->drawMaterial().color() : engine::Color::white();
    if (vertical) manager->SpawnVerticalRubberband(hit.point, color);
    else manager->SpawnHorizontalRubberband(hit.point, color);
    manager->forget(band);
    band.setActive(false);
    // Each cut makes its own delayed request.
    if (LevelManager_RubberCut* level = LevelManager_RubberCut::instance.get())
        level->invoke("checkForLevelComplete", kCheckDelay);
    else engine::logError("AimCursor: no LevelManager_RubberCut to ask whether the level is over");
}

}  // namespace games::rubber
