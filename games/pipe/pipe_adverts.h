#pragma once
// The pipe game's advert requests. Each goes to the registered advertising facade and is
// skipped when none is registered; no caller waits for an advert or learns its outcome.

namespace games::pipe::adverts {

void showBanner();
void hideBanner();
void showInterstitial();
void showRewarded();
// The double-reward button's advert: watched to the end, it pays `coins` once more.
void showRewardedPaying(int coins);

}  // namespace games::pipe::adverts
