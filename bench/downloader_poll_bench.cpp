// What Downloader::poll() costs a frame when nothing has finished: with no transfers, and with
// transfers waiting on a server that accepted the connection but never answers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/services/downloader.h"
#include "tests/support/loopback_ports.h"

namespace {

void BM_PollWithTransfersInFlight(benchmark::State& state) {
    test_support::SilentLoopbackPort server;
    engine::Downloader downloader;
    engine::DownloadRequest request;
    request.url = server.url("/");
    request.totalTimeoutSeconds = 600;
    for (int64_t i = 0; i < state.range(0); ++i) downloader.fetch(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the worker connect
    downloader.poll();
    for (auto _ : state) downloader.poll();
    if (downloader.inFlight() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("a transfer ended early");
}
BENCHMARK(BM_PollWithTransfersInFlight)->Arg(0)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
