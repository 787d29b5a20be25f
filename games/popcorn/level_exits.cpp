/*
 * Sends advert requests to the shared ads::AdService and loads the scenes for retry and home.
 * Without that service a request does nothing and the scene still loads.
 */
#include "games/popcorn/level_exits.h"

#include "ads/ad_service.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"

namespace games::popcorn {

void requestInterstitial() {
    if (ads::AdService* service = ads::AdService::instance.get()) service->ShowInterstitial();
}

void requestRewarded() {
    if (ads::AdService* service = ads::AdService::instance.get()) service->ShowRewarded();
}

void requestRewardedPaying(int coins) {
    if (ads::AdService* service = ads::AdService::instance.get()) service->ShowRewardedPaying(coins);
}

void requestBanner() {
    if (ads::AdService* service = ads::AdService::instance.get()) service->ShowBanner();
}

// Writes no stored key itself, so the level number and coin total are left as they were.
void retryLevel(engine::Engine& engine) {
    requestInterstitial();
    engine.scenes().load(engine.scenes().activeIndex());
}

void goHome(engine::Engine& engine) {
    requestInterstitial();
    engine.scenes().load(shell::scenes::MainMenu);
}

}  // namespace games::popcorn
