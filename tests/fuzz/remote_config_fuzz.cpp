// The remote configuration is whatever its server answers, and the answer is kept on disk and
// read again at the next start. Any answer must leave the game running with values from the
// server, the cache or the defaults, and a good answer must read back the same from the cache.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/services/remote_config.h"
#include "platform/services/remote_config_document.h"
#include "tests/fuzz/fuzz_network.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/support/temp_content.h"

namespace {

struct Network {
    ads::test::FeedServer server;
    engine::Downloader downloader;
    testing_support::TempContent folder;
};
Network* network = nullptr;

// The switch the shipped scenes read, and two a document may or may not hold.
const char* const kKeys[] = {"remove_ads", "a", ""};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    fuzz::scratchInMemory();
    fuzz::keepOffTheNetwork();
    network = new Network();
    std::atexit([] { delete network; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    // The reader alone, as the download worker runs it.
    const engine::RemoteConfigDocument document = engine::readRemoteConfig(answer);
    network->server.put("/config", answer);
    const std::filesystem::path cache = std::filesystem::path(network->folder.root()) / "remote_config.json";
    std::error_code ec;
    std::filesystem::remove(cache, ec);

    bool fetched = false;
    bool values[std::size(kKeys)] = {};
    {
        engine::RemoteConfigClient client(network->downloader, network->server.url("/config"), cache);
        client.fetch({{"level", "3"}}, {{"version", "0.1.0"}});
        if (!fuzz::finishDownloads(network->downloader)) __builtin_trap();
        client.poll();
        if (client.fetching()) __builtin_trap();
        fetched = client.lastFetchSucceeded();
        if (fetched != document.ok()) __builtin_trap();
        if (client.source() != (fetched ? "remote" : "defaults")) __builtin_trap();
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            values[k] = client.getBool(kKeys[k], false);
            auto it = document.booleans.find(kKeys[k]);
            if (fetched && values[k] != (it != document.booleans.end() && it->second)) __builtin_trap();
        }
    }

    // The next start reads the cache the answer left.
    engine::RemoteConfigClient next(network->downloader, network->server.url("/config"), cache);
    if (next.source() != (fetched ? "cache" : "defaults")) __builtin_trap();
    for (size_t k = 0; k < std::size(kKeys); ++k)
        if (next.getBool(kKeys[k], false) != values[k]) __builtin_trap();
    return 0;
}
