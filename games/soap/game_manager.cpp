#include "games/soap/game_manager.h"

#include "ads/ad_service.h"
#include "games/soap/ground.h"
#include "games/soap/knife.h"
#include "games/soap/main_object.h"
#include "games/soap/soap.h"

namespace games::soap {

engine::Handle<GameManagersoapcutting> GameManagersoapcutting::instance;

void GameManagersoapcutting::bind(engine::ClassBinder<GameManagersoapcutting>& b) {
    b.field("soap", &GameManagersoapcutting::soap);
    b.field("knife", &GameManagersoapcutting::knife);
    b.field("ground", &GameManagersoapcutting::ground);
    b.field("mainObject", &GameManagersoapcutting::mainObject);
    b.field("endEffects", &GameManagersoapcutting::endEffects);
}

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
