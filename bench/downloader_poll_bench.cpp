// What Downloader::poll() costs a frame when nothing has finished: with no transfers, and with
// transfers waiting on a server that accepted the connection but never answers.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/services/downloader.h"

namespace {

// Listens on a loopback port without ever accepting: the kernel completes the connections,
// so the requests stay in flight, waiting for a response.
class SilentServer {
public:
    SilentServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 64);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int socket_ = -1;
    int port_ = 0;
};

void BM_PollWithTransfersInFlight(benchmark::State& state) {
    SilentServer server;
    engine::Downloader downloader;
    engine::DownloadRequest request;
    request.url = server.url();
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
