#pragma once
// Turns adverts off from the remote configuration: when created it asks for a fetch, and on
// every completed fetch (success or failure alike) it stores "RemoveAds" = 1 when the remote
// boolean named by AndroidString is true, 0 otherwise.

#include <string>

#include "platform/core/engine.h"
#include "platform/services/remote_config.h"

namespace ads {

class RemoteAdsSwitch : public engine::Component {
public:
    std::string AndroidString;  // key of the remote boolean that turns adverts off
    std::string iOSString;      // a second key, read by nothing
    bool Adbool = false;        // the remote boolean last received

    // Sent with every fetch; they carry nothing.
    engine::RemoteConfigClient::Attributes userAttributes;
    engine::RemoteConfigClient::Attributes appAttributes;

    static void bind(engine::ClassBinder<RemoteAdsSwitch>& b);

    void awake() override;

    // Asks for another fetch (bound to scene events).
    void UpdateFunction();
    void CheckAdsResponse(bool fetchSucceeded);

private:
    void fetch();
};

}  // namespace ads
