#include "ads/remote_ads_switch.h"

#include "shell/keys.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace ads {

void RemoteAdsSwitch::bind(engine::ClassBinder<RemoteAdsSwitch>& b) {
    b.field("AndroidString", &RemoteAdsSwitch::AndroidString).doc("key of the remote boolean that turns adverts off");
    b.field("iOSString", &RemoteAdsSwitch::iOSString).doc("a second remote key (nothing reads it)");
    b.field("Adbool", &RemoteAdsSwitch::Adbool).doc("the remote boolean last received");
    b.op("UpdateFunction", &RemoteAdsSwitch::UpdateFunction).doc("asks the remote settings for another fetch");
    b.op("CheckAdsResponse", &RemoteAdsSwitch::CheckAdsResponse)
        .doc("reads the remote boolean after a fetch and stores whether adverts are off");
}

void RemoteAdsSwitch::awake() {
    auto* config = service<engine::RemoteConfigClient>();
    if (!config) {
        engine::logWarning("RemoteAdsSwitch: no remote configuration service; \"", shell::keys::RemoveAds, "\" stays as stored");
        return;
    }
    // The service keeps one handler, which may outlive this switch (a copy in a scene opened
    // again goes at the end of its first frame, and the answer may come just before or after).
    // Every switch alive when the answer comes takes it, so the one that stays always has it.
    engine::Engine* world = &engine();
    config->setCompletion([world](bool succeeded) {
        for (RemoteAdsSwitch* target : world->findObjectsOfType<RemoteAdsSwitch>(true)) target->CheckAdsResponse(succeeded);
    });
    fetch();
}

void RemoteAdsSwitch::UpdateFunction() { fetch(); }

void RemoteAdsSwitch::fetch() {
    if (auto* config = service<engine::RemoteConfigClient>()) config->fetch(userAttributes, appAttributes);
}

void RemoteAdsSwitch::CheckAdsResponse(bool /*fetchSucceeded*/) {
    // Whatever the fetch's outcome, the values in hand (remote, cached or none) decide.
    auto* config = service<engine::RemoteConfigClient>();
    Adbool = config && config->getBool(AndroidString, false);
    if (auto* store = service<engine::SettingsStore>()) store->SetInt(shell::keys::RemoveAds, Adbool ? 1 : 0);
}

}  // namespace ads
