// What the cross-promotion costs a frame while pictures are on their way: the menu's frame with
// the three download chains (portrait, landscape, icons) each waiting on a picture, against the
// same frame with no chain running. The pictures come from a loopback port that accepts the
// connections and never answers, so the chains stay in flight for the whole run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ads/ad_manager.h"
#include "ads/promo_feed_reader.h"
#include "ads/promo_picture.h"
#include "app/runner/runner.h"
#include "app/runner/session_options.h"
#include "platform/services/downloader.h"
#include "tests/support/loopback_ports.h"

namespace {

// The shipped main menu, offline (so the feed itself is not fetched), with a promo manager and
// a feed reader added; `chains` starts the three picture chains.
struct Menu {
    explicit Menu(bool chains) {
        app::RunOptions options = app::sessionOptions("", "MainMenu", engine::LogLevel::Error);
        options.network = "offline";
        session = std::make_unique<app::GameSession>(options);
        session->open();
        auto& e = session->engine();
        auto* manager = e.createObject("AdManager")->addComponent<ads::AdManager>();
        reader = e.createObject("Feed")->addComponent<ads::XMLReader>();
        for (int i = 0; i < 60; ++i) session->step();
        if (!chains) return;
        auto fill = [&](std::vector<ads::PromoSprite>& pictures, std::vector<std::string>& addresses,
                        std::vector<std::string>& stores, const std::string& name) {
            for (int k = 0; k < 3; ++k) {
                addresses.push_back(server.url("/" + name + std::to_string(k) + ".png"));
                stores.push_back("https://store.example/app/" + name + std::to_string(k));
            }
            pictures.assign(3, nullptr);
        };
        fill(manager->MgImgList, manager->MgImgLinkList, manager->MgLinkToList, "page");
        fill(manager->LandList, manager->LandLinkList, manager->LandToList, "land");
        fill(manager->Iconlist, manager->IconLinkList, manager->IconToList, "icon");
        reader->startSequence(reader->Downloadportrait(manager->MgImgLinkList[0], 0));
        reader->startSequence(reader->Downloadlandscape(manager->LandLinkList[0], 0));
        reader->startSequence(reader->DownloadiConImg(manager->IconLinkList[0], 0));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the worker connect
    }
    std::size_t inFlight() { return session->engine().service<engine::Downloader>()->inFlight(); }

    test_support::SilentLoopbackPort server;
    std::unique_ptr<app::GameSession> session;
    ads::XMLReader* reader = nullptr;
};

void BM_MenuFrame(benchmark::State& state) {
    bool chains = state.range(0) != 0;
    Menu menu(chains);
    if (menu.session->engine().scenes().activeName() != "MainMenu") state.SkipWithError("the main menu did not open");
    for (auto _ : state) menu.session->step();
    if (menu.inFlight() != (chains ? 3u : 0u)) state.SkipWithError("the downloads in flight are not what was set up");
    state.SetLabel(chains ? "three picture chains in flight" : "idle");
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Making a promo picture from its bytes (the sample portrait page, 270 x 480), as the download
// worker does it beside the frame loop.
void BM_DecodePromoPicture(benchmark::State& state) {
    std::ifstream in(std::string(FB_CONTENT_DIR) + "/../tests/ads/data/page_pipes.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ads::makePromoSprite(bytes, {}, error));
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_DecodePromoPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
