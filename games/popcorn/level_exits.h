#pragma once
// The ways out of a popcorn level shared by the end panels and the in-game buttons, and the
// advert requests they make (skipped when no advert facade is registered).

namespace engine {
class Engine;
}

namespace games::popcorn {

void requestInterstitial();
void requestRewarded();
// The double-reward button's advert: watched to the end, it pays `coins` once more.
void requestRewardedPaying(int coins);
void requestBanner();

// Asks for an interstitial, then reopens the open scene by its build index.
void retryLevel(engine::Engine& engine);
// Asks for an interstitial, then opens the main menu.
void goHome(engine::Engine& engine);

}  // namespace games::popcorn
