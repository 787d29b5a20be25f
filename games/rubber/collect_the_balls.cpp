/*
 * Counts balls entering a trigger, notes a bomb, and leaves the verdict to the level manager.
 * start() fixes the goal as the number of tagged balls; onTriggerEnter() then updates the count or
 * the bomb flag and queues a delayed check that compares them.
 */
#include "games/rubber/collect_the_balls.h"

#include "games/rubber/level_manager_rubber_cut.h"
#include "games/rubber/special_level_ui.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"

namespace games::rubber {

void CollectTheBalls::bind(engine::ClassBinder<CollectTheBalls>& b) {
    b.field("bombblast", &CollectTheBalls::bombblast)
        .doc("the blast shown when a bomb enters the tin")
        .field("balls", &CollectTheBalls::balls)
        .doc("the balls of a ball level")
        .field("ballReachedTin", &CollectTheBalls::ballReachedTin)
        .doc("balls that have entered the tin")
        .field("bombBlast", &CollectTheBalls::bombBlast)
        .doc("a bomb has entered the tin");
}

void CollectTheBalls::awake() { instance = this; }

void CollectTheBalls::start() {
    ballReachedTin = 0;
    balls.clear();
    // The goal is fixed here: a ball created later counts when it enters but does not raise the
    // total.
    for (engine::GameObject* ball : engine().findAllWithTag(kBallTag)) balls.emplace_back(ball);
    showCount();
}

void CollectTheBalls::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(kBallTag)) {
        ++ballReachedTin;
        showCount();
        // Every entry queues its own check, which reads the count as it stands when it runs, so
        // balls arriving during the delay are included.
        askForDecision(kBallCheckDelay);
    } else if (other.gameObject().compareTag(kBombTag)) {
        bombBlast = true;
        if (bombblast) bombblast->play();
        askForDecision(kBombCheckDelay);
    }
}

void CollectTheBalls::showCount() {
    SpecialLevel_UI* ui = SpecialLevel_UI::instance.get();
    if (ui && ui->ballsCount) ui->ballsCount->setText(std::to_string(ballReachedTin) + "/" + std::to_string(balls.size()));
}

void CollectTheBalls::askForDecision(float delay) {
    // The operation is found by its name, which must match the one registered in
    // LevelManager_RubberCut::bind().
    if (LevelManager_RubberCut* level = LevelManager_RubberCut::instance.get()) level->invoke("checkForLevelComplete", delay);
    else engine::logError("CollectTheBalls: no LevelManager_RubberCut to decide the level");
}

}  // namespace games::rubber
