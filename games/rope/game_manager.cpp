/*
 * Moves between rope levels by build index and starts the win particles. The number that start
 * derives from the active scene is shared by both level operations, so they depend on start having
 * run. The banner request goes through the advert service's own handle and is skipped when no
 * service exists.
 */
#include "games/rope/game_manager.h"

#include "ads/ad_service.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"

namespace games::rope {

engine::Handle<GameManagerRopUnroll> GameManagerRopUnroll::Instance;

void GameManagerRopUnroll::bind(engine::ClassBinder<GameManagerRopUnroll>& b) {
    b.field("levelno", &GameManagerRopUnroll::levelno)
        .doc("build index of the level scene minus 1, set on the first frame")
        .field("ObjName", &GameManagerRopUnroll::ObjName)
        .doc("name of the level's object, for a caption the scenes carry (nothing reads it)")
        .field("LevelText", &GameManagerRopUnroll::LevelText)
        .doc("a level label the scenes carry (nothing reads it)")
        .field("Object", &GameManagerRopUnroll::Object)
        .doc("the level's object, as the scenes carry it (nothing reads it)")
        .field("finishParticle", &GameManagerRopUnroll::finishParticle)
        .doc("the particles shown at the win")
        .op("retrylevel", &GameManagerRopUnroll::retrylevel)
        .doc("opens the level again")
        .op("nextlevel", &GameManagerRopUnroll::nextlevel)
        .doc("opens the next level")
        .op("finishParticles", &GameManagerRopUnroll::finishParticles)
        .doc("shows the win particles")
        .op("DisplayInfo", &GameManagerRopUnroll::DisplayInfo)
        .doc("does nothing; kept for the scenes' buttons");
}

void GameManagerRopUnroll::awake() {
    // Keeps a manager that is already registered, unlike the rope game's GameUIRopUnroll, where
    // the newest one takes the handle.
    if (!Instance) Instance = this;
}

void GameManagerRopUnroll::start() {
    // In the scene with build index 5 this gives 4, so retrylevel loads index 4 and a first
    // nextlevel loads index 5.
    levelno = engine().scenes().activeIndex() - 1;
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowBanner();
}

void GameManagerRopUnroll::retrylevel() { engine().scenes().load(levelno); }

void GameManagerRopUnroll::nextlevel() {
    // The raised number is kept, so a second call on the same manager loads one index further.
    levelno += 1;
    engine().scenes().load(levelno);
}

void GameManagerRopUnroll::finishParticles() {
    engine::GameObject* holder = finishParticle.get();
    // The effect is looked up on the finishParticle object itself. An unset object and one without
    // the component both end in the same warning, and the level goes on without particles.
    engine::ParticleSystem* particles = holder ? holder->getComponent<engine::ParticleSystem>() : nullptr;
    if (!particles) {
        engine::logWarning("GameManagerRopUnroll: no particle effect to play on finishParticle");
        return;
    }
    particles->play();
}

}  // namespace games::rope
