/*
 * Stands between the game and the advertising SDK. start() sets the privacy flags, initialises the
 * SDK and hooks up the event callbacks; after that each show or hide call asks sdkWhenAdsOn() for
 * the SDK and does nothing when it gets null. Events come back through onAdvertEvent, which logs
 * them, and rewarded video events go on to onRewardedEvent. That method and ShowRewardedPaying
 * share rewardOwed_ and rewardedOpen_, which carry the promised coins from the request to the
 * payment.
 */
#include "ads/ad_service.h"

#include "shell/keys.h"
#include "ads/ads_settings.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace ads {

engine::Handle<AdService> AdService::instance;

void AdService::bind(engine::ClassBinder<AdService>& b) {
    b.op("ShowBanner", &AdService::ShowBanner).doc("shows the banner advert (nothing while \"RemoveAds\" is set)");
    b.op("HideBanner", &AdService::HideBanner).doc("hides the banner advert");
    b.op("ShowInterstitial", &AdService::ShowInterstitial).doc("shows a full-screen advert (nothing while \"RemoveAds\" is set)");
    b.op("ShowRewarded", &AdService::ShowRewarded).doc("shows a rewarded video (nothing while \"RemoveAds\" is set)");
}

namespace {

// The callbacks only log; none of them changes anything in the game.
void onInitialised(bool succeeded, const std::string& error) {
    engine::logInfo("Ad SDK initialised: ", succeeded ? "True" : "False", ", error: '", error, "'");
}

// One handler serves the three advert formats, so the format's name goes into the log lines and
// the reward case checks that the event belongs to a rewarded video.
void onAdvertEvent(engine::AdFormat format, const engine::AdEvent& event) {
    const std::string name = engine::adFormatName(format);
    engine::logInfo("Ad event: ", name, " ", engine::adEventName(event.kind), ", error: '", event.error, "'");
    switch (event.kind) {
        case engine::AdEventKind::Failed: engine::logError(name, " advert failed: ", event.error); break;
        case engine::AdEventKind::Opened: engine::logInfo(name, " advert has been shown"); break;
        case engine::AdEventKind::Closed: engine::logInfo(name, " advert has been closed"); break;
        case engine::AdEventKind::Reward:
            if (format == engine::AdFormat::RewardedVideo) engine::logInfo("Rewards should be given to the player");
            break;
    }
}

}  // namespace

void AdService::start() {
    // 1. The first facade stays; a later one removes its own object but still runs steps 2 to 5
    //    in this frame, as the first one did.
    if (!instance) instance = this;
    else if (instance.get() != this) engine().destroy(&gameObject());
    // 2.
    engine().makePersistent(&gameObject());

    auto* sdk = service<engine::AdSdk>();
    if (!sdk) {
        engine::logWarning("AdService: no advertising SDK is installed; adverts are skipped");
        return;
    }
    // 3.
    sdk->setConsent(true);
    sdk->setUnderAgeOfConsent(false);
    sdk->setDoNotSell(false);
    // 4.
    const auto* settings = service<AdsSettings>();
    // Registered before initialise() so that a result reported during that call is not missed.
    sdk->setInitCallback(onInitialised);
    sdk->initialise(settings ? settings->sdkApplicationKey : std::string());
    // 5.
    sdk->setEventCallback(engine::AdFormat::Banner, onAdvertEvent);
    sdk->setEventCallback(engine::AdFormat::Interstitial, onAdvertEvent);
    // The callback may run after this component is gone. A handle then gives null, where a
    // captured this would dangle.
    engine::Handle<AdService> self(this);
    sdk->setEventCallback(engine::AdFormat::RewardedVideo, [self](engine::AdFormat format, const engine::AdEvent& event) {
        onAdvertEvent(format, event);
        if (AdService* facade = self.get()) facade->onRewardedEvent(event);
    });
}

// Tracks one rewarded video from opening to closing. With 50 coins owed and 200 stored, a Reward
// event writes 250 and clears the debt, and the Closed event that follows finds nothing left to
// cancel.
void AdService::onRewardedEvent(const engine::AdEvent& event) {
    switch (event.kind) {
        case engine::AdEventKind::Opened: rewardedOpen_ = true; break;
        case engine::AdEventKind::Reward:
            if (rewardOwed_ > 0)
                if (auto* store = service<engine::SettingsStore>()) {
                    int total = store->GetInt(shell::keys::TotalCoins, 0) + rewardOwed_;
                    store->SetInt(shell::keys::TotalCoins, total);
                    engine::logInfo("Rewarded video watched: ", rewardOwed_, " coins paid, ", total, " in all");
                }
            // Cleared even when no store took the coins, so a repeated Reward event can not pay
            // twice.
            rewardOwed_ = 0;
            break;
        case engine::AdEventKind::Closed:
            rewardedOpen_ = false;
            // Closing without an earlier Reward event cancels the promise; a Reward event arriving
            // after this pays nothing.
            rewardOwed_ = 0;
            break;
        case engine::AdEventKind::Failed:
            // A refused second request leaves the one on screen owing what it owes.
            if (!rewardedOpen_) rewardOwed_ = 0;
            break;
    }
}

engine::AdSdk* AdService::sdkWhenAdsOn() const {
    const auto* store = service<engine::SettingsStore>();
    // A missing store or a key that was never written counts as adverts on.
    if (store && store->GetInt(shell::keys::RemoveAds, 0) != 0) return nullptr;
    return service<engine::AdSdk>();
}

void AdService::ShowBanner() {
    if (auto* sdk = sdkWhenAdsOn()) sdk->showBanner();
}

void AdService::HideBanner() {
    if (auto* sdk = sdkWhenAdsOn()) sdk->hideBanner();
}

void AdService::ShowInterstitial() {
    auto* sdk = sdkWhenAdsOn();
    if (!sdk) return;
    engine::logInfo("bbbbbb");
    sdk->showInterstitial();
}

void AdService::ShowRewarded() {
    if (auto* sdk = sdkWhenAdsOn()) sdk->showRewardedVideo();
}

void AdService::ShowRewardedPaying(int coins) {
    auto* sdk = sdkWhenAdsOn();
    if (!sdk) return;
    // The first promise stands: with 50 coins owed, a second request for 80 leaves rewardOwed_ at
    // 50, though the SDK is still asked for a video. The amount is set before showRewardedVideo(),
    // since the events that follow read it.
    if (!rewardedOpen_ && rewardOwed_ == 0) rewardOwed_ = coins;
    sdk->showRewardedVideo();
}

}  // namespace ads
