#pragma once
// What the two persistent managers share: the cross-promotion fields and lists, the network
// test, the menu and time-freeze sequences, the promo-page starters and the once-per-run rule.
//
// The first manager of a class stays for the whole run. A copy (its scene opened again) hides
// and removes its object as soon as it is created, before it is enabled, so none of its hooks
// run and the loader's wait and scene change happen once per run.

#include <cstdint>
#include <string>
#include <vector>

#include "ads/promo_picture.h"
#include "platform/core/engine.h"

namespace ads {

class PromoManager : public engine::Component {
public:
    std::string AllCommonUrl;     // the feed address; set from the channel when enabled
    bool IsMenuAdOpened = false;  // read by nothing
    bool IsPortrait = true;       // true: the feed's portrait section, false: its landscape one
    bool IsMenuLoaded = false;    // set by OpenMenuScene
    // Three sections, three parallel lists each: index k of a section is one promoted game.
    std::vector<PromoSprite> MgImgList;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    std::vector<PromoSprite> Iconlist;
    std::vector<std::string> IconLinkList;
    std::vector<std::string> IconToList;
    std::vector<PromoSprite> LandList;
    std::vector<std::string> LandLinkList;
    std::vector<std::string> LandToList;
    bool IconLoaded = false;    // the icon section is complete
    std::string AdsGameID;      // the ad network's game id, from the settings; read by nothing
    std::int32_t adscount = 0;  // read and written by nothing

    // True when the network is reachable through carrier data or a local network.
    bool isWifi_OR_Data_Availble() const;

    // After `waitTime` seconds, marks the menu loaded once (logging it) and cancels any pending
    // delayed "OpenMenuScene". Opens no scene.
    engine::Sequence OpenMenuScene(float waitTime, bool IsFromXml);
    // Stops game time for exactly one frame.
    engine::Sequence WaitForAd();
    // Run the promo page's portrait or in-game sequence as this manager's own, so that it goes
    // on across scene changes.
    void showBiGPromot();
    void showadPromo();

    void onEnable() override;

protected:
    // The channel value as an int (each manager has its own enumeration).
    virtual int channelValue() const = 0;

    // Registers `self` as the class's instance and makes it persistent, unless a live one is
    // already registered: then this copy hides and removes its object. True when kept.
    template <class T>
    bool keepFirst(engine::Handle<T>& instance, T* self);

    template <class T>
    static void bindShared(engine::ClassBinder<T>& b);

    bool copy_ = false;
};

template <class T>
bool PromoManager::keepFirst(engine::Handle<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        copy_ = true;
        gameObject().setActive(false);
        engine().destroy(&gameObject());
        return false;
    }
    engine().makePersistent(&gameObject());
    instance = self;
    return true;
}

template <class T>
void PromoManager::bindShared(engine::ClassBinder<T>& b) {
    b.field("AllCommonUrl", &PromoManager::AllCommonUrl).doc("the feed address; set from the channel when enabled");
    b.field("IsMenuAdOpened", &PromoManager::IsMenuAdOpened).doc("marks the promo page as opened (nothing reads it)");
    b.field("IsPortrait", &PromoManager::IsPortrait).doc("true reads the feed's portrait section, false its landscape one");
    b.field("IsMenuLoaded", &PromoManager::IsMenuLoaded).doc("the menu scene has been opened (set by OpenMenuScene)");
    b.field("MgImgLinkList", &PromoManager::MgImgLinkList).doc("picture addresses of the portrait pages");
    b.field("MgLinkToList", &PromoManager::MgLinkToList).doc("store pages of the portrait pages");
    b.field("IconLinkList", &PromoManager::IconLinkList).doc("picture addresses of the icons");
    b.field("IconToList", &PromoManager::IconToList).doc("store pages of the icons");
    b.field("LandLinkList", &PromoManager::LandLinkList).doc("picture addresses of the landscape pages");
    b.field("LandToList", &PromoManager::LandToList).doc("store pages of the landscape pages");
    b.field("IconLoaded", &PromoManager::IconLoaded).doc("the feed's icon section is complete");
    b.field("AdsGameID", &PromoManager::AdsGameID).doc("the ad network's game id, from the settings (nothing reads it)");
    b.field("adscount", &PromoManager::adscount).doc("a count kept for the scenes (nothing reads or writes it)");
    b.sequence("WaitForAd", &PromoManager::WaitForAd).doc("stops game time for exactly one frame");
    b.op("showBiGPromot", &PromoManager::showBiGPromot)
        .doc("runs the promo page's portrait sequence as this manager's own, so it goes on across scene changes");
    b.op("showadPromo", &PromoManager::showadPromo).doc("runs the promo page's in-game sequence as this manager's own");
}

}  // namespace ads
