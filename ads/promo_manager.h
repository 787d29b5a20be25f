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
    bool IconLoaded = false;      // the icon section is complete
    std::string AdsGameID;        // the ad network's game id, from the settings; read by nothing
    std::int32_t adscount = 0;    // read and written by nothing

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
    b.field("AllCommonUrl", &PromoManager::AllCommonUrl);
    b.field("IsMenuAdOpened", &PromoManager::IsMenuAdOpened);
    b.field("IsPortrait", &PromoManager::IsPortrait);
    b.field("IsMenuLoaded", &PromoManager::IsMenuLoaded);
    b.field("MgImgLinkList", &PromoManager::MgImgLinkList);
    b.field("MgLinkToList", &PromoManager::MgLinkToList);
    b.field("IconLinkList", &PromoManager::IconLinkList);
    b.field("IconToList", &PromoManager::IconToList);
    b.field("LandLinkList", &PromoManager::LandLinkList);
    b.field("LandToList", &PromoManager::LandToList);
    b.field("IconLoaded", &PromoManager::IconLoaded);
    b.field("AdsGameID", &PromoManager::AdsGameID);
    b.field("adscount", &PromoManager::adscount);
    b.sequence("WaitForAd", &PromoManager::WaitForAd);
    b.op("showBiGPromot", &PromoManager::showBiGPromot);
    b.op("showadPromo", &PromoManager::showadPromo);
}

}  // namespace ads
