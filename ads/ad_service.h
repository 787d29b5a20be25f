#pragma once
// The advertising facade: every advert the player sees goes through its four operations, each
// of which does nothing while the stored switch "RemoveAds" is not 0. It sets the SDK's privacy
// flags, starts the SDK and registers callbacks that log. Callers never wait for an advert nor
// learn its outcome; the one outcome that matters, a rewarded video watched to the end, pays
// the coins its double-reward button promised (ShowRewardedPaying).
//
// Persistent: the first facade stays registered for the whole run; one in a later scene (the
// boot scene opened again) destroys its own object.

#include "platform/core/engine.h"
#include "platform/services/ad_sdk.h"

namespace ads {

class AdService : public engine::Component {
public:
    static engine::Handle<AdService> instance;

    static void bind(engine::ClassBinder<AdService>& b);

    void start() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded();
    // A rewarded video that, once watched to the end, adds `coins` to "TotalCoins"; nothing is
    // paid when it fails, is not filled or is closed early. While one is open another request
    // pays nothing more.
    void ShowRewardedPaying(int coins);

private:
    void onRewardedEvent(const engine::AdEvent& event);

    // The SDK when adverts are on; null (and nothing happens) while "RemoveAds" is set or when
    // no SDK is installed.
    engine::AdSdk* sdkWhenAdsOn() const;

    int rewardOwed_ = 0;         // coins the rewarded video being asked for or shown pays
    bool rewardedOpen_ = false;  // a rewarded video is on screen
};

}  // namespace ads
