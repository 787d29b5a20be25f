/*
 * Chooses a promoted game on each enabling and shows its icon through the image, the sprite
 * renderer or both, whichever awake found on the object. The chosen store page is kept in
 * loadedlink, which a later tap opens.
 */
#include "ads/show_in_game_icon.h"

#include "ads/ad_manager.h"
#include "ads/promo_choice.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/web_address.h"

namespace ads {

void ShowInGameIcon::bind(engine::ClassBinder<ShowInGameIcon>& b) {
    b.field("loadedlink", &ShowInGameIcon::loadedlink).doc("store page of the icon shown");
    b.op("OnButtonClick", &ShowInGameIcon::OnButtonClick).doc("opens the store page of the icon shown");
}

void ShowInGameIcon::awake() {
    spr = getComponent<engine::SpriteRenderer>();
    thisimage = getComponent<engine::UiImage>();
}

void ShowInGameIcon::onEnable() {
    AdManager* manager = AdManager::instance.get();
    // The entry is -1 without a manager or before the icon section is complete. One index serves
    // both lists, since they are parallel.
    int entry = manager && manager->IconLoaded ? choosePromoEntry(engine().random(), manager->Iconlist, manager->IconToList) : -1;
    if (entry < 0) {
        // Nothing here tries again: the icon stays hidden until other code activates the object,
        // which makes a new choice.
        gameObject().setActive(false);
        return;
    }
    loadedsprite = manager->Iconlist[static_cast<size_t>(entry)];
    loadedlink = manager->IconToList[static_cast<size_t>(entry)];
    if (engine::UiImage* image = thisimage.get()) image->sprite = loadedsprite;
    if (engine::SpriteRenderer* renderer = spr.get()) renderer->sprite = loadedsprite;
    engine::logInfo(engine::printableText(loadedlink));
}

void ShowInGameIcon::OnButtonClick() {
    if (auto* browser = service<engine::Browser>()) browser->openUrl(loadedlink);
    else engine::logWarning("ShowInGameIcon: no browser service; cannot open ", loadedlink);
}

}  // namespace ads
