/*
 * Passes each advert request to the facade's method of the same name, looking the facade up anew
 * at each call.
 */
#include "games/pipe/pipe_adverts.h"

#include "ads/ad_service.h"

namespace games::pipe::adverts {

namespace {
// Runs the request at once, while the facade is known to be there; the reference it gets is not
// kept.
template <class Request>
void whenFacade(Request request) {
    if (ads::AdService* facade = ads::AdService::instance.get()) request(*facade);
}
}  // namespace

void showBanner() {
    whenFacade([](ads::AdService& a) { a.ShowBanner(); });
}
void hideBanner() {
    whenFacade([](ads::AdService& a) { a.HideBanner(); });
}
void showInterstitial() {
    whenFacade([](ads::AdService& a) { a.ShowInterstitial(); });
}
void showRewarded() {
    whenFacade([](ads::AdService& a) { a.ShowRewarded(); });
}
void showRewardedPaying(int coins) {
    whenFacade([coins](ads::AdService& a) { a.ShowRewardedPaying(coins); });
}

}  // namespace games::pipe::adverts
