#pragma once
// The cross-promotion feed reader: on its first frame it downloads the feed document at
// AdManager's address, fills the manager's lists from the sections the feed lists (portrait or
// landscape pages, and icons) and downloads each section's pictures one after another, reusing
// a picture whose address repeats. When a section is complete the promo page shows an entry.
//
// Not persistent: leaving its scene stops its downloads; the lists stay on the AdManager.
//
// The document (promo_feed.h) and the pictures (promo_picture.h) are read and decoded on the
// download worker; the frames of this component only move finished lists and sprites.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/promo_feed.h"
#include "ads/promo_picture.h"
#include "platform/core/engine.h"
#include "platform/services/xml_reader.h"

namespace ads {

class PromoManager;

class XMLReader : public engine::Component {
public:
    engine::XmlNode MainNode;       // the "GameData" element
    engine::XmlNode MoreGamesNode;  // "moregames", or "landscapepromo" when that one is read
    engine::XmlNode IconGameNode;   // "iconpromo"
    engine::XmlNode LandscapeNode;  // set by nothing
    // Per section: the entry whose picture its download chain handles next.
    std::int32_t NextMGIndex = 0;
    std::int32_t NextIConIndex = 0;
    std::int32_t NextLandIndex = 0;

    static void bind(engine::ClassBinder<XMLReader>& b);

    void start() override;

    engine::Sequence LoadAllCommonXML();

    void ReadAllCommonXmlDataPortrail();
    void ReadAllCommonXmlDataLandscape();
    void ReadAllCommonXmlDataCion();

    engine::Sequence Downloadportrait(std::string url, int Index);
    engine::Sequence Downloadlandscape(std::string url, int Index);
    engine::Sequence DownloadiConImg(std::string url, int Index);

    // The first other entry of the section with the same picture address and a picture in
    // hand; -1 when there is none.
    int IsFoundMGLink(int Index) const;
    int IsFoundlaLink(int Index) const;
    int IsFoundicLink(int Index) const;

    // After 5 s, takes every entry whose store page is this game's own out of the portrait
    // lists.
    engine::Sequence RemoveCurrentApplink();

private:
    enum class Section { MoreGames, Landscape, Icons };
    void readSection(Section section);
    engine::Sequence downloadStep(Section section, std::string url, int index);
    int findReusable(Section section, int index) const;
    void sectionComplete(Section section);
    // The screen box the section's pictures are shown in.
    PromoPictureBox shownBox(Section section);

    // The feed as the worker read it; the section reads take their lists from it.
    std::shared_ptr<const PromoFeed> feed_;
};

}  // namespace ads
