#pragma once
// The pipe game's advert requests. Each goes to the registered advertising facade and is
// skipped when none is registered; no caller waits for an advert or learns its outcome.

namespace games::pipe::adverts {

void showBanner();
void hideBanner();
void showInterstitial();
void showRewarded();

}  // namespace games::pipe::adverts
