#pragma once
// The advertising facade: every advert the player sees goes through its four operations, each
// of which does nothing while the stored switch "RemoveAds" is not 0. It sets the SDK's privacy
// flags, starts the SDK and registers callbacks that only log. Callers never wait for an
// advert nor learn its outcome.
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

private:
    // The SDK when adverts are on; null (and nothing happens) while "RemoveAds" is set or when
    // no SDK is installed.
    engine::AdSdk* sdkWhenAdsOn() const;
};

}  // namespace ads
