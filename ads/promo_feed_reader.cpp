/*
 * Downloads the promotion feed and fills the manager's lists from it. start() runs
 * LoadAllCommonXML(), which waits for the document and has readSection() take the wanted sections;
 * that copies addresses and store pages into the manager and starts a chain of downloadStep()
 * sequences, one picture after another per section. The end of a chain reaches sectionComplete(),
 * which starts the promo page or raises the icon flag. The manager is looked up again after each
 * wait, because it may have been destroyed meanwhile.
 */
#include "ads/promo_feed_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ads/ad_manager.h"
#include "ads/ads_settings.h"
#include "ads/menu_ad_page.h"
#include "ads/promo_picture.h"
#include "ads/show_in_game_icon.h"
#include "platform/core/log.h"
#include "platform/services/downloader.h"
#include "platform/services/web_address.h"
#include "platform/ui/rect_transform.h"

namespace ads {

namespace {

constexpr std::size_t kMaxFeedBytes = 1024 * 1024;
// Pictures are refused by their declared size long before this; it bounds the transfer.
constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;

// One section's three parallel lists on the manager.
struct SectionLists {
    // References into the manager, so a write here changes its lists directly. They are built
    // afresh after a wait and not kept across it, since the manager may be gone by then.
    std::vector<PromoSprite>& pictures;
    std::vector<std::string>& pictureAddresses;
    std::vector<std::string>& storePages;
};

// Sections by their place in the order of promoSectionNames().
SectionLists listsOf(PromoManager& m, int section) {
    switch (section) {
        case 0: return {m.MgImgList, m.MgImgLinkList, m.MgLinkToList};
        case 1: return {m.LandList, m.LandLinkList, m.LandToList};
        default: return {m.Iconlist, m.IconLinkList, m.IconToList};
    }
}

// The pixel size of an interface element on screen; nothing when it is not in an interface.
std::optional<PromoPictureBox> screenBox(const engine::Component* element) {
    const auto* rect = element ? element->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    engine::UiRect onScreen = rect->screenRect();
    // Written as a negated comparison so that NaN is refused along with sizes under one pixel.
    if (!(onScreen.width >= 1) || !(onScreen.height >= 1)) return std::nullopt;
    // Rounded up so that the box is not smaller than the element: 100.2 by 50 becomes 101 by 50.
    return PromoPictureBox{static_cast<int>(std::ceil(onScreen.width)), static_cast<int>(std::ceil(onScreen.height))};
}

// With no settings service the default comes from a fresh AdsSettings, which keeps the number in
// one place.
double feedTimeout(const AdsSettings* settings) {
    return settings ? settings->feedTimeoutSeconds : AdsSettings{}.feedTimeoutSeconds;
}
double pictureTimeout(const AdsSettings* settings) {
    return settings ? settings->pictureTimeoutSeconds : AdsSettings{}.pictureTimeoutSeconds;
}

// Waits for a download that the caller keeps alive. The condition holds a plain pointer on
// purpose: gcc 12 releases the captures of a lambda in a co_await operand once too often, so
// an owning capture (a shared_ptr) would free the result while it is still in use.
engine::Until untilDone(const engine::DownloadResult* result) {
    return engine::Until([result] { return result->done; });
}

}  // namespace

void XMLReader::bind(engine::ClassBinder<XMLReader>& b) {
    b.field("NextMGIndex", &XMLReader::NextMGIndex).doc("portrait entry whose picture the download chain fetches next");
    b.field("NextIConIndex", &XMLReader::NextIConIndex).doc("icon entry whose picture the download chain fetches next");
    b.field("NextLandIndex", &XMLReader::NextLandIndex).doc("landscape entry whose picture the download chain fetches next");
    b.sequence("LoadAllCommonXML", &XMLReader::LoadAllCommonXML)
        .doc("downloads the feed document and fills the manager's lists from its sections");
    b.sequence("RemoveCurrentApplink", &XMLReader::RemoveCurrentApplink)
        .doc("after 5 s, takes every entry whose store page is this game's own out of the portrait lists");
    b.op("ReadAllCommonXmlDataPortrail", &XMLReader::ReadAllCommonXmlDataPortrail)
        .doc("reads the portrait section's entries into the manager's lists and starts their pictures");
    b.op("ReadAllCommonXmlDataLandscape", &XMLReader::ReadAllCommonXmlDataLandscape)
        .doc("reads the landscape section's entries into the manager's lists and starts their pictures");
    b.op("ReadAllCommonXmlDataCion", &XMLReader::ReadAllCommonXmlDataCion)
        .doc("reads the icon section's entries into the manager's lists and starts their pictures");
}

// Started by name, so the text has to match the one given to b.sequence() in bind().
void XMLReader::start() { startSequence("LoadAllCommonXML"); }

// A missing manager, network or downloader ends the sequence with a log line, and so does a failed
// download or an unreadable document; the manager's lists then stay as they are.
engine::Sequence XMLReader::LoadAllCommonXML() {
    AdManager* manager = AdManager::instance.get();
    if (!manager) {
        engine::logWarning("XMLReader: no AdManager; the promotion feed is not read");
        co_return;
    }
    if (!manager->isWifi_OR_Data_Availble()) {
        engine::logInfo("No Internet Connection to get XML data");
        co_return;
    }
    auto* downloader = service<engine::Downloader>();
    if (!downloader) {
        engine::logWarning("XMLReader: no downloader service; the promotion feed is not read");
        co_return;
    }
    engine::DownloadRequest request;
    request.url = manager->AllCommonUrl;
    request.maxBytes = kMaxFeedBytes;
    request.totalTimeoutSeconds = feedTimeout(service<AdsSettings>());
    // A document that downloads but does not read comes back as a value with its error, so
    // that it is told apart from a failed download.
    request.decode = [](std::string_view body, std::string&) -> std::shared_ptr<const void> {
        return std::make_shared<const PromoFeed>(readPromoFeed(body));
    };
    // This local owns the result across the wait; untilDone() holds just a plain pointer to it.
    auto result = downloader->fetch(request);
    co_await untilDone(result.get());

    if (!result->ok) {
        engine::logError("---------- error DoSomething");
        co_return;
    }
    engine::logInfo("implement code");
    feed_ = engine::decodedValue<PromoFeed>(*result);
    if (!feed_ || !feed_->ok()) {
        engine::logError("----------------Error loading :\n", feed_ ? feed_->error : "the document was not read");
        // Reset so that readSection() sees no feed and returns early.
        feed_ = nullptr;
        co_return;
    }
    MainNode = feed_->root;
    manager = AdManager::instance.get();
    if (!manager) co_return;
    // One page layout is read per feed, portrait or landscape; the icon section is read in both
    // cases.
    if (manager->IsPortrait) ReadAllCommonXmlDataPortrail();
    else ReadAllCommonXmlDataLandscape();
    ReadAllCommonXmlDataCion();
}

void XMLReader::ReadAllCommonXmlDataPortrail() { readSection(Section::MoreGames); }
void XMLReader::ReadAllCommonXmlDataLandscape() { readSection(Section::Landscape); }
void XMLReader::ReadAllCommonXmlDataCion() { readSection(Section::Icons); }

// Replaces the manager's lists for one section with the feed's and starts its picture chain at
// entry 0. Without a feed, or when the section is missing from it, the lists are left alone.
void XMLReader::readSection(Section section) {
    engine::logInfo("---------- ReadingXmlData ------------");
    AdManager* manager = AdManager::instance.get();
    // Nothing to read before the feed has arrived (or when it did not read).
    if (!manager || !feed_) return;
    const PromoFeedSection& read = feed_->sections[static_cast<size_t>(section)];
    const PromoSectionNames& names = promoSectionNames(static_cast<int>(section));
    // Portrait and landscape share MoreGamesNode, so it holds whichever of the two was read last.
    if (section == Section::Icons) IconGameNode = read.node;
    else MoreGamesNode = read.node;
    if (!read.present) return;
    for (const std::string& line : read.dropped) engine::logWarning(line);

    SectionLists lists = listsOf(*manager, static_cast<int>(section));
    lists.pictureAddresses = read.pictureAddresses;
    lists.storePages = read.storePages;
    // One empty slot per address: downloadStep() writes its picture by index, and a slot still
    // null tells findReusable() and choosePromoEntry() that there is nothing to use yet.
    lists.pictures.assign(lists.pictureAddresses.size(), nullptr);
    // A section without pictures has nothing to show; the other sections are still read.
    if (lists.pictureAddresses.empty()) {
        engine::logWarning("promotion feed: section '", names.element, "' lists no picture; skipped");
        // No chain starts, so sectionComplete() is not reached from here.
        return;
    }
    startSequence(downloadStep(section, lists.pictureAddresses.front(), 0));
}

// The three named sequences enter the same chain at Index and carry on from there.
engine::Sequence XMLReader::Downloadportrait(std::string url, int Index) {
    return downloadStep(Section::MoreGames, std::move(url), Index);
}
engine::Sequence XMLReader::Downloadlandscape(std::string url, int Index) {
    return downloadStep(Section::Landscape, std::move(url), Index);
}
engine::Sequence XMLReader::DownloadiConImg(std::string url, int Index) {
    return downloadStep(Section::Icons, std::move(url), Index);
}

int XMLReader::IsFoundMGLink(int Index) const { return findReusable(Section::MoreGames, Index); }
int XMLReader::IsFoundlaLink(int Index) const { return findReusable(Section::Landscape, Index); }
int XMLReader::IsFoundicLink(int Index) const { return findReusable(Section::Icons, Index); }

// Saves a second download when two entries share an address. For addresses a, b, a with the first
// picture loaded, index 2 gives 0. Index 0 gives -1 while the other slots are still null, and so
// does an index outside the list.
int XMLReader::findReusable(Section section, int index) const {
    AdManager* manager = AdManager::instance.get();
    if (!manager) return -1;
    SectionLists lists = listsOf(*manager, static_cast<int>(section));
    if (index < 0 || static_cast<size_t>(index) >= lists.pictureAddresses.size()) return -1;
    const std::string& address = lists.pictureAddresses[static_cast<size_t>(index)];
    for (size_t j = 0; j < lists.pictureAddresses.size() && j < lists.pictures.size(); ++j)
        if (static_cast<int>(j) != index && lists.pictureAddresses[j] == address && lists.pictures[j]) return static_cast<int>(j);
    return -1;
}

// Handles one entry, then starts a new sequence for the next, so the pictures of a chain load one
// at a time. The address is taken by value because the list it came from may change while this
// waits. With 5 pictures and 3 store pages, steps 0, 1 and 2 run; next is then 3, which is not
// below 3, and the section is complete.
engine::Sequence XMLReader::downloadStep(Section section, std::string url, int index) {
    int reusable = findReusable(section, index);
    std::int32_t& next = section == Section::MoreGames   ? NextMGIndex
                         : section == Section::Landscape ? NextLandIndex
                                                         : NextIConIndex;
    next = index + 1;

    PromoSprite picture;
    if (reusable >= 0) {
        // No wait lies between finding the index and using it, so it still points at the loaded
        // picture.
        if (AdManager* manager = AdManager::instance.get())
            picture = listsOf(*manager, static_cast<int>(section)).pictures[static_cast<size_t>(reusable)];
    } else if (auto* downloader = service<engine::Downloader>()) {
        engine::DownloadRequest request;
        request.url = url;
        request.maxBytes = kMaxPictureBytes;
        request.totalTimeoutSeconds = pictureTimeout(service<AdsSettings>());
        request.decode = promoPictureDecoder(shownBox(section));
        auto result = downloader->fetch(request);
        co_await untilDone(result.get());
        // A failed or undecodable picture leaves its entry without one; pages and icons skip it.
        if (auto decoded = engine::decodedValue<DecodedPromoPicture>(*result); result->ok && decoded) picture = decoded->sprite;
        // A failure does not stop the chain; the entry's slot is left null and the next one
        // follows.
        if (!picture) engine::logWarning("promotion picture ", engine::printableText(url), " not used: ", result->error);
    }

    AdManager* manager = AdManager::instance.get();
    if (!manager) co_return;
    SectionLists lists = listsOf(*manager, static_cast<int>(section));
    // The list may have become shorter during the wait, so the index is checked again.
    if (static_cast<size_t>(index) < lists.pictures.size()) lists.pictures[static_cast<size_t>(index)] = picture;
    // The chain is bounded by the store pages: entries beyond them get no picture.
    if (static_cast<size_t>(next) < lists.storePages.size() && static_cast<size_t>(next) < lists.pictureAddresses.size())
        startSequence(downloadStep(section, lists.pictureAddresses[static_cast<size_t>(next)], next));
    else sectionComplete(section);
}

// Gives the pixel size a section's pictures are shown at: the page's image for portrait and
// landscape, the largest icon for icons. What can not be measured falls back to the whole screen.
PromoPictureBox XMLReader::shownBox(Section section) {
    const engine::Screen& screen = engine().screen();
    PromoPictureBox whole{screen.width, screen.height};
    if (section != Section::Icons) {
        MenuAdPage* page = MenuAdPage::instance.get();
        return screenBox(page ? page->MenuAdImg.get() : nullptr).value_or(whole);
    }
    // Every icon of the scene may show any icon picture: the largest of them decides.
    std::optional<PromoPictureBox> largest;
    for (ShowInGameIcon* icon : engine().findObjectsOfType<ShowInGameIcon>(true)) {
        std::optional<PromoPictureBox> box = screenBox(icon->getComponent<engine::UiImage>());
        if (!box || icon->getComponent<engine::SpriteRenderer>()) return whole;  // drawn in the world: size unknown
        if (!largest) largest = box;
        // Width and height grow separately: 200 by 100 and 120 by 160 give 200 by 160.
        largest->width = std::max(largest->width, box->width);
        largest->height = std::max(largest->height, box->height);
    }
    return largest.value_or(whole);
}

// Runs when a chain has no further entry, whether or not its pictures loaded. Without a page the
// flags and the page sequence are skipped, but the portrait clean-up still starts.
void XMLReader::sectionComplete(Section section) {
    MenuAdPage* page = MenuAdPage::instance.get();
    switch (section) {
        case Section::MoreGames:
            if (page) {
                startSequence(page->LoadImg());
                page->portraitloaded = true;
            }
            startSequence(RemoveCurrentApplink());
            break;
        case Section::Landscape:
            if (page) {
                startSequence(page->Loadland());
                page->LandscapeLoaded = true;
            }
            break;
        case Section::Icons:
            if (AdManager* manager = AdManager::instance.get()) manager->IconLoaded = true;
            break;
    }
}

// Works on the three portrait lists, which pair by index; the landscape and icon lists are not
// touched.
engine::Sequence XMLReader::RemoveCurrentApplink() {
    co_await engine::Seconds(5);
    AdManager* manager = AdManager::instance.get();
    if (!manager) co_return;
    const auto* settings = service<AdsSettings>();
    const std::string ownId = settings ? settings->storeIdentifier : std::string();
    // Every matching entry goes, including one right after another that went.
    size_t i = 0;
    while (i < manager->MgLinkToList.size()) {
        engine::logInfo("+++++++++++++++++++++++");
        engine::logInfo("checking");
        // An unset identifier matches nothing (every address contains the empty text).
        if (!ownId.empty() && manager->MgLinkToList[i].find(ownId) != std::string::npos) {
            auto at = static_cast<std::ptrdiff_t>(i);
            // The picture lists can be shorter than the store list, so each is checked. Erasing
            // the same position in all three keeps the later entries paired.
            if (i < manager->MgImgLinkList.size()) manager->MgImgLinkList.erase(manager->MgImgLinkList.begin() + at);
            if (i < manager->MgImgList.size()) manager->MgImgList.erase(manager->MgImgList.begin() + at);
            // The index stays put, because the next entry has moved into this place: own, own,
            // other loses two entries at i = 0.
            manager->MgLinkToList.erase(manager->MgLinkToList.begin() + at);
        } else {
            ++i;
        }
    }
}

}  // namespace ads
