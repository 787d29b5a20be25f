/*
 * Drives the first scene's hand-over: awake keeps one loader, start picks the wait from the
 * network check, and the sequence waits and then asks for the next scene.
 */
#include "ads/ad_manager_soapcutting.h"

#include "ads/ads_settings.h"

namespace ads {

engine::Handle<AdManagersoapcutting> AdManagersoapcutting::instance;

void AdManagersoapcutting::bind(engine::ClassBinder<AdManagersoapcutting>& b) {
    b.field("NextSceneToload", &AdManagersoapcutting::NextSceneToload).doc("scene opened after the wait");
    b.field("timetoload", &AdManagersoapcutting::timetoload)
        .unit("seconds")
        .doc("wait before the next scene opens, when the network is reachable");
    bindShared(b);
    b.field("channelName", &AdManagersoapcutting::channelName).doc("the channel whose feed address the promotions are read from");
}

void AdManagersoapcutting::awake() {
    if (!keepFirst(instance, this)) return;
    if (const auto* settings = service<AdsSettings>()) AdsGameID = settings->adsGameId;
}

void AdManagersoapcutting::start() {
    gameObject().setName("AdManagersoapcutting");
    // An unreachable network gives a delay of 0, so the same sequence still runs and opens the
    // scene.
    startSequence(LoadNextScene(isWifi_OR_Data_Availble() ? timetoload : 0.0f));
}

engine::Sequence AdManagersoapcutting::LoadNextScene(float delay) {
    co_await engine::Seconds(delay);
    // Raised before the load is requested; ContinueAfterLoader reads it to tell a reopened first
    // scene from the first visit.
    nextSceneRequested_ = true;
    engine().scenes().loadInBackground(NextSceneToload);
}

}  // namespace ads
