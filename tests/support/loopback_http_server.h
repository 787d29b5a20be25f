#pragma once
// The plumbing shared by the loopback HTTP servers of the tests: an HTTP server on 127.0.0.1
// with an OS-chosen port, running on its own thread for one test. A server adds its routes to
// routes() in its constructor, then calls start(); its destructor calls stop() before its own
// members go, so no request handler outlives what it reads. Routes that never finish (a
// trickle, a silence) watch stopping() so that stop() can end them.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/loopback_ports.h"

namespace test_support {

class LoopbackHttpServer {
public:
    // Every connection a test holds open keeps a server thread busy: `threads` leaves room.
    explicit LoopbackHttpServer(int threads) {
        server_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    }
    ~LoopbackHttpServer() { stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void stop() {
        if (!thread_.joinable()) return;
        stopping_.store(true);
        server_.stop();
        thread_.join();
    }

protected:
    httplib::Server& routes() { return server_; }
    bool stopping() const { return stopping_.load(); }

    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing until the accept loop runs, so wait for it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // A body of one `byte` every 50 ms that never ends until the server stops.
    void trickle(httplib::Response& res, char byte) {
        res.set_chunked_content_provider("text/plain", [this, byte](std::size_t, httplib::DataSink& sink) {
            if (stopping()) return false;
            sink.write(&byte, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return true;
        });
    }
    // Holds the request without answering, not even the status line, until the server stops.
    void holdSilently() const {
        while (!stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

}  // namespace test_support
