/*
 * Shows one entry from the manager's promotion lists on a page that starts hidden. The three
 * public sequences differ just in the list and the wait they hand to showPage(), which picks an
 * entry, fills in the picture and url, waits and turns the object on. Openad() then uses that url,
 * and Close() hides the page until another sequence shows it.
 */
#include "ads/menu_ad_page.h"

#include "ads/ad_manager.h"
#include "ads/promo_choice.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"

namespace ads {

engine::Handle<MenuAdPage> MenuAdPage::instance;

void MenuAdPage::bind(engine::ClassBinder<MenuAdPage>& b) {
    b.field("MenuAdImg", &MenuAdPage::MenuAdImg).doc("the image that shows the promoted game's picture");
    b.field("CloseBtn", &MenuAdPage::CloseBtn).doc("the button that closes the page");
    b.field("portraitloaded", &MenuAdPage::portraitloaded).doc("the feed's portrait section is complete");
    b.field("iconLoaded", &MenuAdPage::iconLoaded).doc("the feed's icon section is complete (nothing sets it)");
    b.field("LandscapeLoaded", &MenuAdPage::LandscapeLoaded).doc("the feed's landscape section is complete");
    b.field("url", &MenuAdPage::url).doc("store page of the entry shown");
    b.sequence("LoadImg", &MenuAdPage::LoadImg).doc("chooses a portrait entry, shows its picture, and shows the page after 3 s");
    b.sequence("Loadland", &MenuAdPage::Loadland)
        .doc("chooses a landscape entry, shows its picture, and shows the page after 3 s");
    b.sequence("ShowAdInGamea", &MenuAdPage::ShowAdInGamea)
        .doc("chooses an entry, shows its picture, and shows the in-game page after 0.2 s");
    b.op("Openad", &MenuAdPage::Openad).doc("opens the store page of the entry shown");
    b.op("Close", &MenuAdPage::Close).doc("hides the page");
}

void MenuAdPage::awake() {
    // Recorded even though the page hides itself at once, because the feed reader finds the hidden
    // page through it.
    instance = this;
    gameObject().setActive(false);
}

engine::Sequence MenuAdPage::LoadImg() { return showPage(Source::MoreGames, 3.0f); }
engine::Sequence MenuAdPage::Loadland() { return showPage(Source::Landscape, 3.0f); }
// Takes the portrait lists, as LoadImg does, with a shorter wait.
engine::Sequence MenuAdPage::ShowAdInGamea() { return showPage(Source::MoreGames, 0.2f); }

engine::Sequence MenuAdPage::showPage(Source source, float waitSeconds) {
    // Another component runs this; the page may be gone by the time the wait ends.
    engine::Handle<MenuAdPage> self(this);
    AdManager* manager = AdManager::instance.get();
    if (!manager) co_return;
    // These references point into the manager's lists, which may change or go away during the
    // wait, so they are used up before co_await.
    const auto& pictures = source == Source::MoreGames ? manager->MgImgList : manager->LandList;
    const auto& storePages = source == Source::MoreGames ? manager->MgLinkToList : manager->LandToList;
    int entry = choosePromoEntry(engine().random(), pictures, storePages);
    if (entry < 0) {
        engine::logInfo("promo page: no promoted game has both a picture and a store page");
        co_return;
    }
    // Picture and url come from the same index, so that a tap opens the store page of the game
    // shown.
    if (engine::UiImage* image = MenuAdImg.get()) image->sprite = pictures[static_cast<size_t>(entry)];
    url = storePages[static_cast<size_t>(entry)];
    co_await engine::Seconds(waitSeconds);
    // Checked before gameObject(), which would otherwise be called on a destroyed page.
    if (!self) co_return;
    gameObject().setActive(true);
}

void MenuAdPage::Openad() {
    if (auto* browser = service<engine::Browser>()) browser->openUrl(url);
    else engine::logWarning("MenuAdPage: no browser service; cannot open ", url);
}

void MenuAdPage::Close() { gameObject().setActive(false); }

}  // namespace ads
