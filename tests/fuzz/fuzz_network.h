#pragma once
// What the network fuzz programs share: one loopback server for the whole run, and a sandbox
// that keeps fuzzed addresses off the real network.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/services/downloader.h"
#include "tests/ads/feed_server.h"

namespace fuzz {

// Every address that is not on this machine goes to a proxy port nothing listens on, so a
// fuzzed host name is refused at once and never looked up or contacted.
inline void keepOffTheNetwork() {
    const char* deadProxy = "http://127.0.0.1:9";
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) setenv(name, deadProxy, 1);
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
}

// Polls like the frame loop does, without the 2 ms naps of Downloader::waitAll.
inline bool finishDownloads(engine::Downloader& downloader, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        downloader.poll();
        if (downloader.inFlight() == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

}  // namespace fuzz
