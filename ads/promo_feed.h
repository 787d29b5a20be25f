#pragma once
// Reading the promotion feed document. Entry point (also for fuzzing): readPromoFeed(bytes).
//
//   <GameData>
//     <moregames mgImgLink1="..." mgLinkto1="..." .../>            portrait pages
//     <landscapepromo landscImgLink1="..." landLinkto1="..." .../> landscape pages
//     <iconpromo iconimg1="..." iconLinkto1="..." .../>           icons
//   </GameData>
// Picture attributes 1 to 10 are read, skipping missing numbers; then as many store-page
// attributes (1, 2, ...) as pictures were found, each only if present. An entry whose store page
// the browser would refuse (not http or https, control characters, ...) is dropped here, so it
// is never shown.
//
// Runs on the download worker: the frame that receives the feed only copies short lists.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/xml_reader.h"

namespace ads {

struct PromoFeedSection {
    // False when the document has no element for the section.
    bool present = false;
    engine::XmlNode node;
    std::vector<std::string> pictureAddresses;
    std::vector<std::string> storePages;
    // One line per dropped entry, for the log; feed text in it is escaped.
    std::vector<std::string> dropped;
};

struct PromoFeed {
    // Empty when the document read; otherwise why not ("the document has no GameData element").
    std::string error;
    engine::XmlNode root;  // the "GameData" element
    // In the order more games (portrait), landscape, icons.
    std::array<PromoFeedSection, 3> sections;

    bool ok() const { return error.empty(); }
};

struct PromoSectionNames {
    const char* element;
    const char* pictureAttribute;
    const char* storeAttribute;
};
// The names of section 0 (more games), 1 (landscape) or 2 (icons).
const PromoSectionNames& promoSectionNames(int section);

PromoFeed readPromoFeed(std::string_view bytes);

}  // namespace ads
