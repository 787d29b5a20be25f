/*
 * Parses the feed bytes into plain lists. readPromoFeed() checks the document and its root
 * element, then runs readSection() for each of the three sections with the names from
 * promoSectionNames(). A parse failure or a missing root is reported in error; a missing section
 * is not, and is marked by present being false. Nothing outside the returned feed is changed.
 */
#include "ads/promo_feed.h"

#include "platform/services/browser.h"
#include "platform/services/web_address.h"

namespace ads {
namespace {

constexpr int kMaxEntries = 10;

PromoFeedSection readSection(const engine::XmlNode& root, const PromoSectionNames& names) {
    PromoFeedSection section;
    section.node = root.child(names.element);
    section.present = !section.node.empty();
    if (!section.present) return section;
    std::vector<std::string> pictures, stores;
    for (int k = 1; k <= kMaxEntries; ++k) {
        std::string attribute = names.pictureAttribute + std::to_string(k);
        if (section.node.hasAttribute(attribute)) pictures.push_back(section.node.attribute(attribute));
    }
    // As many numbers are tried as pictures were found, not ten: with just mgImgLink1 and
    // mgImgLink2 present, mgLinkto3 is not read.
    for (size_t k = 1; k <= pictures.size(); ++k) {
        std::string attribute = names.storeAttribute + std::to_string(k);
        if (section.node.hasAttribute(attribute)) stores.push_back(section.node.attribute(attribute));
    }
    // Pictures and store pages pair by position; an entry with a store page the browser would
    // not open goes as a whole, so that the pairs after it stay together.
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A picture beyond the last store page is kept without a partner. Such pictures come at
        // the end, so equal indices in the two lists still belong together: 3 pictures and 2 pages
        // give lists of 3 and 2.
        if (i < stores.size()) {
            std::string refusal = engine::browserRefusal(stores[i]);
            if (!refusal.empty()) {
                section.dropped.push_back("promotion feed: entry " + std::to_string(i + 1) + " of '" + names.element +
                                          "' dropped: store page \"" + engine::printableText(stores[i]) +
                                          "\" can not be opened (" + refusal + ")");
                // Skips both pushes. With three pairs and the second refused, each list holds
                // entries 1 and 3.
                continue;
            }
            section.storePages.push_back(std::move(stores[i]));
        }
        section.pictureAddresses.push_back(std::move(pictures[i]));
    }
    return section;
}

}  // namespace

const PromoSectionNames& promoSectionNames(int section) {
    static const PromoSectionNames names[] = {{"moregames", "mgImgLink", "mgLinkto"},
                                              {"landscapepromo", "landscImgLink", "landLinkto"},
                                              {"iconpromo", "iconimg", "iconLinkto"}};
    // A value outside 0 to 2 gets the icon names rather than reading past the table.
    return names[section < 0 || section > 2 ? 2 : section];
}

PromoFeed readPromoFeed(std::string_view bytes) {
    PromoFeed feed;
    engine::XmlDocument document = engine::XmlDocument::parse(std::string(bytes));
    if (!document.ok()) {
        feed.error = document.error();
        return feed;
    }
    feed.root = document.child("GameData");
    if (feed.root.empty()) {
        feed.error = "the document has no GameData element";
        return feed;
    }
    for (int s = 0; s < 3; ++s) feed.sections[static_cast<size_t>(s)] = readSection(feed.root, promoSectionNames(s));
    return feed;
}

}  // namespace ads
