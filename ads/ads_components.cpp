/*
 * Makes the advertising and promotion components known to the engine's global class registry, so
 * that they can be found by name. It has to run before anything looks one of these names up.
 */
#include "ads/ads_components.h"

#include "ads/ad_manager.h"
#include "ads/ad_manager_soapcutting.h"
#include "ads/ad_service.h"
#include "ads/continue_after_loader.h"
#include "ads/menu_ad_page.h"
#include "ads/promo_feed_reader.h"
#include "ads/remote_ads_switch.h"
#include "ads/show_ad_when_enabled.h"
#include "ads/show_in_game_icon.h"

namespace ads {

void registerAdsComponents() {
    auto& registry = engine::ClassRegistry::global();
    // AdService is the first class added, so finding it means an earlier call went through the
    // list; a second call adds nothing.
    if (registry.find("AdService")) return;
    registry.add<AdService>("AdService");
    registry.add<ShowAdWhenEnabled>("ShowAdWhenEnabled");
    registry.add<RemoteAdsSwitch>("RemoteAdsSwitch");
    registry.add<AdManager>("AdManager");
    registry.add<AdManagersoapcutting>("AdManagersoapcutting");
    registry.add<ContinueAfterLoader>("ContinueAfterLoader");
    registry.add<XMLReader>("XMLReader");
    registry.add<MenuAdPage>("MenuAdPage");
    registry.add<ShowInGameIcon>("ShowInGameIcon");
}

}  // namespace ads
