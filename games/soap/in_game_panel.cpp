/*
 * Fills the in-game panel from two sources: the level labels come from the stored numbers once, at
 * creation, while the bar is worked out anew whenever PercentageCalculator runs. Ground makes that
 * call for each piece it collects once the panel can be found. The ground and soap handles come
 * from the game manager in start, which then does the first calculation itself.
 */
#include "games/soap/in_game_panel.h"

#include <string>

#include "games/soap/game_manager.h"
#include "games/soap/ground.h"
#include "games/soap/soap.h"
#include "platform/core/log.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::soap {

engine::Handle<InGamesoapcutting> InGamesoapcutting::instance;

void InGamesoapcutting::bind(engine::ClassBinder<InGamesoapcutting>& b) {
    b.field("levelTxt", &InGamesoapcutting::levelTxt).doc("label showing the level number (\"Score\")");
    b.field("NextLevelText", &InGamesoapcutting::NextLevelText).doc("label showing the next level number (\"NextLevel\")");
    b.field("fillBar", &InGamesoapcutting::fillBar)
        .unit("0 to 1")
        .doc("the progress bar; its fill is the share of pieces collected");
    b.field("ground", &InGamesoapcutting::ground).doc("the ground, taken on the first frame");
    b.field("soap", &InGamesoapcutting::soap).doc("the soap, taken on the first frame");
    b.op("PercentageCalculator", &InGamesoapcutting::PercentageCalculator)
        .doc("sets the fill to collected pieces over all pieces, clamped to 0 to 1");
}

void InGamesoapcutting::awake() {
    instance = this;
    const int score = shell::readInt(*this, shell::keys::Score, shell::keys::ScoreFirst);
    if (engine::Text* label = levelTxt.get()) label->setText(std::to_string(score));
    if (engine::Text* label = NextLevelText.get())
        label->setText(std::to_string(shell::readInt(*this, shell::keys::NextLevel, shell::keys::NextLevelFirst)));
    engine::logInfo(score);
}

void InGamesoapcutting::start() {
    // With no manager both handles keep what they held; if either is empty, the bar is left as it
    // was.
    if (const GameManagersoapcutting* manager = GameManagersoapcutting::instance.get()) {
        soap = manager->soap;
        ground = manager->ground;
    }
    // Pieces may have reached the ground before this panel was first shown.
    PercentageCalculator();
}

void InGamesoapcutting::PercentageCalculator() {
    const Ground* g = ground.get();
    const Soap* s = soap.get();
    engine::UiImage* bar = fillBar.get();
    if (!g || !s || !bar) return;  // not on screen yet: start() catches up
    // Both integer counts are cast first: 30 of 120 pieces gives 0.25, where integer division
    // would give 0. A soap with no pieces gives an empty bar rather than a division by zero.
    const float share =
        s->totalsoapObjs > 0 ? static_cast<float>(g->soapObjCollected) / static_cast<float>(s->totalsoapObjs) : 0.0f;
    bar->setFillAmount(engine::clamp01(share));
}

}  // namespace games::soap
