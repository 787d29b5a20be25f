#include "games/rope/game_manager.h"

#include "ads/ad_service.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"

namespace games::rope {

engine::Handle<GameManagerRopUnroll> GameManagerRopUnroll::Instance;

void GameManagerRopUnroll::bind(engine::ClassBinder<GameManagerRopUnroll>& b) {
    b.field("levelno", &GameManagerRopUnroll::levelno)
        .field("ObjName", &GameManagerRopUnroll::ObjName)
        .field("LevelText", &GameManagerRopUnroll::LevelText)
        .field("Object", &GameManagerRopUnroll::Object)
        .field("finishParticle", &GameManagerRopUnroll::finishParticle)
        .op("retrylevel", &GameManagerRopUnroll::retrylevel)
        .op("nextlevel", &GameManagerRopUnroll::nextlevel)
        .op("finishParticles", &GameManagerRopUnroll::finishParticles)
        .op("DisplayInfo", &GameManagerRopUnroll::DisplayInfo);
}

void GameManagerRopUnroll::awake() {
    if (!Instance) Instance = this;
}

void GameManagerRopUnroll::start() {
    levelno = engine().scenes().activeIndex() - 1;
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowBanner();
}

void GameManagerRopUnroll::retrylevel() { engine().scenes().load(levelno); }

void GameManagerRopUnroll::nextlevel() {
    levelno += 1;
    engine().scenes().load(levelno);
}

void GameManagerRopUnroll::finishParticles() {
    engine::GameObject* holder = finishParticle.get();
    engine::ParticleSystem* particles = holder ? holder->getComponent<engine::ParticleSystem>() : nullptr;
    if (!particles) {
        engine::logWarning("GameManagerRopUnroll: no particle effect to play on finishParticle");
        return;
    }
    particles->play();
}

}  // namespace games::rope
