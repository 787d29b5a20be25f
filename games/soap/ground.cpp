#include "games/soap/ground.h"

#include "games/soap/game_ui.h"
#include "games/soap/in_game_panel.h"

namespace games::soap {

engine::Handle<Ground> Ground::instance;

void Ground::bind(engine::ClassBinder<Ground>& b) {
    b.field("soapObjCollected", &Ground::soapObjCollected).doc("soap pieces that reached the ground");
}

void Ground::awake() { instance = this; }

void Ground::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("block")) return;
    soapObjCollected += 1;
    engine().destroy(&other.gameObject());
    // Before the in-game panel has ever been shown the bar has nothing to draw on; the count is
    // kept and the panel shows it on its first frame.
    const GameUIsoapcutting* ui = GameUIsoapcutting::instance.get();
    engine::GameObject* panel = ui ? ui->ingame.get() : nullptr;
    if (InGamesoapcutting* inGame = panel ? panel->getComponent<InGamesoapcutting>() : nullptr) inGame->PercentageCalculator();
}

}  // namespace games::soap
