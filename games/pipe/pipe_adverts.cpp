#include "games/pipe/pipe_adverts.h"

// Until the advertising facade is part of the build no facade can be registered, and every
// request is skipped as it is at run time without one.
#if __has_include("ads/ad_service.h")
#include "ads/ad_service.h"

namespace games::pipe::adverts {

namespace {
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

}  // namespace games::pipe::adverts

#else

namespace games::pipe::adverts {
void showBanner() {}
void hideBanner() {}
void showInterstitial() {}
void showRewarded() {}
}  // namespace games::pipe::adverts

#endif
