/*
 * Passes two button operations straight on to the shared level exits, so these buttons leave the
 * level exactly as the retry and home buttons of IngameUi do.
 */
#include "games/popcorn/ingame.h"

#include "games/popcorn/level_exits.h"

namespace games::popcorn {

void ingame::bind(engine::ClassBinder<ingame>& b) {
    b.op("ingameretry", &ingame::ingameretry).doc("asks for an interstitial, then opens the level again");
    b.op("ingamehome", &ingame::ingamehome).doc("asks for an interstitial, then opens the main menu");
}

void ingame::ingameretry() { retryLevel(engine()); }

void ingame::ingamehome() { goHome(engine()); }

}  // namespace games::popcorn
