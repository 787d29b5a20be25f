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
        .field("balls", &CollectTheBalls::balls)
        .field("ballReachedTin", &CollectTheBalls::ballReachedTin)
        .field("bombBlast", &CollectTheBalls::bombBlast);
}

void CollectTheBalls::awake() { instance = this; }

void CollectTheBalls::start() {
    ballReachedTin = 0;
    balls.clear();
    for (engine::GameObject* ball : engine().findAllWithTag(kBallTag)) balls.emplace_back(ball);
    showCount();
}

void CollectTheBalls::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(kBallTag)) {
        ++ballReachedTin;
        showCount();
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
    if (LevelManager_RubberCut* level = LevelManager_RubberCut::instance.get()) level->invoke("checkForLevelComplete", delay);
    else engine::logError("CollectTheBalls: no LevelManager_RubberCut to decide the level");
}

}  // namespace games::rubber
