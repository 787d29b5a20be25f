// The promotion feed is downloaded from the publisher's server, and the pictures it names from
// wherever it says. The feed reader component runs here as the game runs it: an AdManager and
// an XMLReader on a headless engine with the real downloader, fed by a loopback server that
// serves the fuzzed feed and a few pictures ("{{server}}" in a feed is that server's address).
// Whatever the feed holds, the reader must not fault, each section's lists must stay parallel,
// no store page the browser would refuse may be listed, and what the reader logs about the feed
// must stay on one line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/ads_components.h"
#include "ads/ads_settings.h"
#include "ads/promo_feed.h"
#include "ads/promo_feed_reader.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/downloader.h"
#include "platform/services/network_poll.h"
#include "platform/services/reachability.h"
#include "tests/fuzz/fuzz_network.h"
#include "tests/support/test_png.h"

namespace {

ads::test::FeedServer* server = nullptr;

constexpr float kFrameSeconds = 0.25f;
// Long enough for the reader's own 5 s wait before it drops this game's entries.
constexpr int kMinimumFrames = 24;
constexpr int kMaximumFrames = 400;

void checkStorePages(const std::vector<std::string>& storePages) {
    for (const std::string& page : storePages)
        if (!engine::browserRefusal(page).empty()) __builtin_trap();
}

void checkLists(const std::vector<ads::PromoSprite>& pictures, const std::vector<std::string>& addresses,
                const std::vector<std::string>& storePages) {
    if (pictures.size() != addresses.size() || storePages.size() > addresses.size()) __builtin_trap();
    checkStorePages(storePages);
}

// The document reader alone, as the download worker runs it.
void checkDocument(const std::string& feed) {
    ads::PromoFeed document = ads::readPromoFeed(feed);
    for (const ads::PromoFeedSection& section : document.sections) {
        if (section.storePages.size() > section.pictureAddresses.size()) __builtin_trap();
        checkStorePages(section.storePages);
        for (const std::string& line : section.dropped)
            for (char ch : line)
                if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    fuzz::keepOffTheNetwork();
    engine::setReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
    ads::registerAdsComponents();
    server = new ads::test::FeedServer();
    std::atexit([] { delete server; });
    using testing_support::TestPng;
    server->put("/p.png", TestPng::solid(8, 8, 0x3366ccff));
    server->put("/q.png", TestPng::solid(4, 6, 0xcc6633ff));
    server->put("/huge.png", TestPng::declaredOnly(5000, 5000));
    server->put("/bad.png", "not a picture");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string feed(reinterpret_cast<const char*>(data), size);
    const std::string base = server->url("");
    for (size_t at = 0; (at = feed.find("{{server}}", at)) != std::string::npos; at += base.size()) feed.replace(at, 10, base);
    server->put("/feed.xml", feed);
    checkDocument(feed);

    engine::Engine engine;
    auto& downloader = engine.addService(std::make_unique<engine::Downloader>());
    auto& poll = engine.addService(std::make_unique<engine::NetworkPoll>(&downloader, nullptr));
    engine.addSubsystem(&poll, engine::NetworkPoll::kOrder);
    ads::AdsSettings settings;
    settings.feedAddresses[0] = server->url("/feed.xml");
    settings.storeIdentifier = "com.example.thisgame";
    settings.feedTimeoutSeconds = 2;
    settings.pictureTimeoutSeconds = 2;
    engine.addService(std::make_unique<ads::AdsSettings>(settings));

    auto* manager = engine.createObject("AdManager")->addComponent<ads::AdManager>();
    // Both orientations' sections are read over the corpus.
    manager->IsPortrait = size % 2 == 0;
    engine.createObject("Feed")->addComponent<ads::XMLReader>();

    int idleFrames = 0;
    for (int frame = 0; frame < kMaximumFrames && (frame < kMinimumFrames || idleFrames < 3); ++frame) {
        engine.frame(kFrameSeconds);
        idleFrames = downloader.inFlight() == 0 ? idleFrames + 1 : 0;
        if (idleFrames == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    checkLists(manager->MgImgList, manager->MgImgLinkList, manager->MgLinkToList);
    checkLists(manager->LandList, manager->LandLinkList, manager->LandToList);
    checkLists(manager->Iconlist, manager->IconLinkList, manager->IconToList);
    return 0;
}
