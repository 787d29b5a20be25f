/*
 * Decides whether the level is won or lost and hands the result to the UI. awake() fixes the level
 * type from the scene name, and checkForLevelComplete() uses it to pick a rule that reads the band
 * managers' counts or the tin's. A rule that reaches a verdict sets stopIt and schedules a UI
 * operation by name; otherwise nothing changes and the check can be asked again. The spin in
 * update() runs apart from this.
 */
#include "games/rubber/level_manager_rubber_cut.h"

#include "ads/ad_service.h"
#include "games/rubber/band_manager.h"
#include "games/rubber/collect_the_balls.h"
#include "games/rubber/special_level.h"
#include "games/rubber/ui_manager_rubber_cut.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"

namespace games::rubber {

void LevelManager_RubberCut::bind(engine::ClassBinder<LevelManager_RubberCut>& b) {
    b.field("thisLevelType", &LevelManager_RubberCut::thisLevelType)
        .doc("kind of level, from the scene's name: Normal, Numbers, ShapesIdentifier or Balls")
        .field("levelObj", &LevelManager_RubberCut::levelObj)
        .doc("the wrapped object that spins")
        .field("confettiBlast", &LevelManager_RubberCut::confettiBlast)
        .doc("confetti shown at the win")
        .field("explosionPurple", &LevelManager_RubberCut::explosionPurple)
        .doc("the burst shown at the loss")
        .field("stopIt", &LevelManager_RubberCut::stopIt)
        .doc("the level's outcome is decided; later decisions do nothing")
        .field("rotateIt", &LevelManager_RubberCut::rotateIt)
        .doc("the wrapped object spins")
        .field("defaultRot", &LevelManager_RubberCut::defaultRot)
        .unit("degrees")
        .doc("the wrapped object's Euler angles at the start");
    b.op("checkForLevelComplete", &LevelManager_RubberCut::checkForLevelComplete)
        .doc("decides win or loss from the bands, balls and bomb left");
}

// The codes may stand anywhere in the name, upper case only, and the first match wins: "SLB_3"
// gives Balls, "Level 12" gives Normal, and a name holding both SLN and SLB gives Numbers.
LevelManager_RubberCut::LevelType LevelManager_RubberCut::levelTypeOf(std::string_view sceneName) {
    if (sceneName.find("SLN") != std::string_view::npos) return LevelType::Numbers;
    if (sceneName.find("SLMS") != std::string_view::npos) return LevelType::ShapesIdentifier;
    if (sceneName.find("SLB") != std::string_view::npos) return LevelType::Balls;
    return LevelType::Normal;
}

void LevelManager_RubberCut::awake() {
    instance = this;
    // Read before update() starts spinning the object, so that decideNormal() can turn it back to
    // this pose.
    if (engine::GameObject* obj = levelObj.get()) defaultRot = obj->transform().eulerAngles();
    // Set in awake() because BandManager reads it from its own start() to choose between tags and
    // the scene's lists.
    thisLevelType = levelTypeOf(engine().scenes().activeName());
}

void LevelManager_RubberCut::start() {
    if (ads::AdService* facade = ads::AdService::instance.get()) facade->ShowBanner();
}

void LevelManager_RubberCut::update() {
    engine::GameObject* obj = levelObj.get();
    if (!obj || !obj->activeInHierarchy() || !rotateIt) return;
    // Turns about the object's own up axis, so a tilted object keeps its tilt; the frame time
    // keeps the rate the same at any frame rate.
    obj->transform().rotate(engine::Vec3::up(), kSpinDegreesPerSecond * engine().time().deltaTime, engine::Space::Self);
}

void LevelManager_RubberCut::checkForLevelComplete() {
    // Checks may be queued several times, for instance one per ball entry. Those arriving after
    // the verdict stop here, so the result is not scheduled again.
    if (stopIt) return;
    switch (thisLevelType) {
        case LevelType::Normal: decideNormal(); break;
        case LevelType::Numbers: decideByRegistries(kWinDelay, kLoseDelay); break;
        case LevelType::ShapesIdentifier: decideByRegistries(kShapesWinDelay, kShapesLoseDelay); break;
        case LevelType::Balls: decideBalls(); break;
    }
}

void LevelManager_RubberCut::decideNormal() {
    BandManager* bands = BandManager::instance.get();
    if (!bands) {
        engine::logError("LevelManager_RubberCut: no BandManager in the level; nothing decides it");
        return;
    }
    // The count dates from the manager's last update() and can trail a cut by a frame. A check
    // that comes too early leaves stopIt false, so a later one must be made for the level to end.
    if (bands->totalBands != 0) return;
    stopIt = true;
    if (engine::GameObject* obj = levelObj.get()) {
        // Undo the spin before the animator is switched on, so the win animation takes over from
        // the starting pose and not from a random angle.
        obj->transform().setEulerAngles(defaultRot);
        startWinAnimation();
    }
    playEffects();
    schedule("LevelCompleted", kWinDelay);
}

void LevelManager_RubberCut::decideByRegistries(float winDelay, float loseDelay) {
    SpecialLevel* special = SpecialLevel::instance.get();
    BandManager* correct = special ? special->correctBandManager.get() : nullptr;
    BandManager* wrong = special ? special->wrongBandManager.get() : nullptr;
    if (!correct || !wrong) {
        engine::logError("LevelManager_RubberCut: a special level needs a SpecialLevel with its correct and wrong BandManagers");
        return;
    }
    // The correct list is tested first, so if both lists are empty at the same check the level is
    // won.
    if (correct->totalBands == 0) {
        stopIt = true;
        playEffects();
        startWinAnimation();
        schedule("LevelCompleted", winDelay);
    } else if (wrong->totalBands == 0) {
        stopIt = true;
        schedule("LevelFail", loseDelay);
    }
}

void LevelManager_RubberCut::decideBalls() {
    CollectTheBalls* tin = CollectTheBalls::instance.get();
    if (!tin) {
        engine::logError("LevelManager_RubberCut: a ball level needs a CollectTheBalls tin");
        return;
    }
    // With five balls found at the start, a check after the third entry compares 5 with 3 and
    // leaves the level open; after the fifth it wins.
    if (static_cast<int>(tin->balls.size()) == tin->ballReachedTin) {
        stopIt = true;
        playEffects();
        schedule("LevelCompleted", kWinDelay);
    }
    // Tested whatever the first test gave: all balls in and a bomb gone off schedule both.
    if (tin->bombBlast) {
        stopIt = true;
        schedule("LevelFail", kLoseDelay);
    }
}

void LevelManager_RubberCut::playEffects() {
    if (confettiBlast) confettiBlast->play();
    if (explosionPurple) explosionPurple->play();
}

void LevelManager_RubberCut::startWinAnimation() {
    engine::GameObject* obj = levelObj.get();
    if (!obj) return;
    // The win animation is started by enabling the Animator; an object without one simply shows
    // none.
    if (auto* animator = obj->getComponent<engine::Animator>()) animator->setEnabled(true);
}

// Callers set stopIt before coming here, so when there is no UI manager the error is logged once
// and no later check tries again. The name is passed on as text, so renaming a UI operation means
// changing it in the callers too.
void LevelManager_RubberCut::schedule(const char* uiOperation, float delay) {
    UIManager_RubberCut* ui = UIManager_RubberCut::instance.get();
    if (!ui) {
        engine::logError("LevelManager_RubberCut: no UIManager_RubberCut to run ", uiOperation);
        return;
    }
    ui->invoke(uiOperation, delay);
}

}  // namespace games::rubber
