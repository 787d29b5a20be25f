/*
 * Looks up the feed address by channel number when a manager is enabled, and supplies the short
 * sequences that wait, mark the menu loaded or hold game time. The promo page's sequences are
 * started from here on the manager itself; when no page is alive those calls do nothing.
 */
#include "ads/promo_manager.h"

#include "ads/ads_settings.h"
#include "ads/menu_ad_page.h"
#include "platform/core/log.h"
#include "platform/services/reachability.h"

namespace ads {

bool PromoManager::isWifi_OR_Data_Availble() const {
    return engine::currentReachability() != engine::NetworkReachability::NotReachable;
}

void PromoManager::onEnable() {
    if (copy_) return;
    // Without settings, or with a channel outside 0 to kChannelCount - 1, AllCommonUrl keeps the
    // value it had.
    int channel = channelValue();
    const auto* settings = service<AdsSettings>();
    if (settings && channel >= 0 && channel < AdsSettings::kChannelCount)
        AllCommonUrl = settings->feedAddresses[static_cast<size_t>(channel)];
}

engine::Sequence PromoManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await engine::Seconds(waitTime);
    // Tested after the wait, so when several calls overlap only the first to wake goes on.
    if (IsMenuLoaded) co_return;
    engine::logInfo("-------- CallToOpenMenuScene IsFromXml=", IsFromXml ? "True" : "False");
    cancelInvoke("OpenMenuScene");
    IsMenuLoaded = true;
}

engine::Sequence PromoManager::WaitForAd() {
    float remembered = engine().time().timeScale;
    engine().time().timeScale = 0;
    co_await engine::NextFrame{};
    engine().time().timeScale = remembered;
}

void PromoManager::showBiGPromot() {
    if (MenuAdPage* page = MenuAdPage::instance.get()) startSequence(page->LoadImg());
}

void PromoManager::showadPromo() {
    if (MenuAdPage* page = MenuAdPage::instance.get()) startSequence(page->ShowAdInGamea());
}

}  // namespace ads
