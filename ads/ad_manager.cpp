/*
 * Keeps one promotion manager alive across scenes, copies adsGameId from the installed settings as
 * it wakes, and names its object.
 */
#include "ads/ad_manager.h"

#include "ads/ads_settings.h"

namespace ads {

engine::Handle<AdManager> AdManager::instance;

void AdManager::bind(engine::ClassBinder<AdManager>& b) {
    bindShared(b);
    b.field("channelName", &AdManager::channelName).doc("the channel whose feed address the promotions are read from");
}

void AdManager::awake() {
    if (!keepFirst(instance, this)) return;
    // Without an AdsSettings service AdsGameID keeps the value it already had.
    if (const auto* settings = service<AdsSettings>()) AdsGameID = settings->adsGameId;
}

void AdManager::start() { gameObject().setName("AdManager"); }

engine::Sequence AdManager::LoadNextScene(float delay) { co_await engine::Seconds(delay); }

}  // namespace ads
