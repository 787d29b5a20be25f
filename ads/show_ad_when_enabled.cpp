/*
 * Passes each enabling on to the ad service, if there is one.
 */
#include "ads/show_ad_when_enabled.h"

#include "ads/ad_service.h"

namespace ads {

void ShowAdWhenEnabled::onEnable() {
    if (AdService* facade = AdService::instance.get()) facade->ShowInterstitial();
}

}  // namespace ads
