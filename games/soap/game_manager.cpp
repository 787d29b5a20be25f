/*
 * Gathers the soap level's main objects in one place, reachable through a static handle. The
 * lookups run in awake, so that code in a later start can use them, and the banner request waits
 * for start.
 */
#include "games/soap/game_manager.h"

#include "ads/ad_service.h"
#include "games/soap/ground.h"
#include "games/soap/knife.h"
#include "games/soap/main_object.h"
#include "games/soap/soap.h"

namespace games::soap {

engine::Handle<GameManagersoapcutting> GameManagersoapcutting::instance;

void GameManagersoapcutting::bind(engine::ClassBinder<GameManagersoapcutting>& b) {
    b.field("soap", &GameManagersoapcutting::soap).doc("the level's soap, found by type at creation");
    b.field("knife", &GameManagersoapcutting::knife).doc("the knife, found by type at creation");
    b.field("ground", &GameManagersoapcutting::ground).doc("the ground, found by type at creation");
    b.field("mainObject", &GameManagersoapcutting::mainObject)
        .doc("the soap's main object, as the scenes carry it (nothing reads it)");
    b.field("endEffects", &GameManagersoapcutting::endEffects).doc("effects switched on by the completion sequence");
}

// Each lookup overwrites whatever the scene stored in that handle; mainObject and endEffects are
// not looked up and keep their scene values.
void GameManagersoapcutting::awake() {
    instance = this;
    soap = engine().findObjectOfType<Soap>();
    knife = engine().findObjectOfType<Knife>();
    ground = engine().findObjectOfType<Ground>();
}

void GameManagersoapcutting::start() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowBanner();
}

}  // namespace games::soap
