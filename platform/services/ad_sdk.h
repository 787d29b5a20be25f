#pragma once
// The advertising SDK as the game sees it: privacy flags, start-up with an application key,
// banner, interstitial and rewarded video adverts, and event callbacks.
//
// Nothing here reports back at once: every outcome (initialised, opened, closed, failed, reward)
// arrives through a callback on a later frame, delivered by the SDK's own per-frame poll. A
// caller therefore never waits for an advert and never learns its outcome unless it listens.

#include <functional>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class AdEventKind { Opened, Closed, Failed, Reward };

struct AdEvent {
    AdEventKind kind = AdEventKind::Opened;
    // Why a request failed ("no fill", "not initialised"); empty for the other events.
    std::string error;
};

const char* adFormatName(AdFormat format);  // "banner", "interstitial", "rewarded video"
const char* adEventName(AdEventKind kind);  // "opened", "closed", "failed", "reward"

class AdSdk {
public:
    using InitCallback = std::function<void(bool succeeded, const std::string& error)>;
    using EventCallback = std::function<void(AdFormat format, const AdEvent& event)>;

    virtual ~AdSdk() = default;

    // Privacy flags; they apply to every request made after them.
    virtual void setConsent(bool consentGiven) = 0;
    virtual void setUnderAgeOfConsent(bool underAge) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;

    // Replaces the callback of initialisation.
    virtual void setInitCallback(InitCallback callback) = 0;
    // Starts the SDK for this application; the outcome comes through the init callback.
    virtual void initialise(const std::string& applicationKey) = 0;

    // Replaces the callback of one advert format.
    virtual void setEventCallback(AdFormat format, EventCallback callback) = 0;

    // The banner at the SDK's default place (a reserved strip at the bottom of the screen).
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
};

}  // namespace engine
