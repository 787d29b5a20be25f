#pragma once
// An HTTP server on 127.0.0.1 with an OS-chosen port, running on its own thread for one test.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine::test {

class LoopbackServer {
public:
    // Routes:
    //   /ok                 "hello"
    //   /status/<code>      that status, body "status page"
    //   /bytes/<n>          n bytes with a Content-Length
    //   /chunked/<n>        n bytes, chunked, so the size is not known up front
    //   /trickle            one byte every 50 ms, never finishing (until the server stops)
    //   /redirect/<n>       n + 1 redirects: to /redirect/<n-1> ... /redirect/0, then /ok
    //   /loop               redirects to itself
    //   /to?url=<address>   redirects to that address
    //   /config             configBody() as JSON; remembers the query parameters
    LoopbackServer() {
        // Every connection a test holds open keeps a server thread busy; leave plenty spare.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server_.set_tcp_nodelay(true);
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("application/octet-stream",
                                             [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                                                 std::size_t piece = std::min<std::size_t>(256, total - sent);
                                                 if (piece > 0) sink.write(std::string(piece, 'c').data(), piece);
                                                 sent += piece;
                                                 if (sent == total) sink.done();
                                                 return true;
                                             });
        });
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                if (stopping_.load()) return false;
                sink.write("x", 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return true;
            });
        });
        server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            res.set_redirect(left > 0 ? "/redirect/" + std::to_string(left - 1) : "/ok");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server_.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("url"));
        });
        server_.Get("/config", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            lastQuery_.clear();
            for (const auto& [name, value] : req.params) lastQuery_[name] = value;
            res.status = configStatus_;
            res.set_content(configBody_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing until the accept loop runs, so wait for it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        stopping_.store(true);
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void setConfig(int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        configStatus_ = status;
        configBody_ = std::move(body);
    }
    std::map<std::string, std::string> lastConfigQuery() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastQuery_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::mutex mutex_;
    int configStatus_ = 200;
    std::string configBody_ = "{}";
    std::map<std::string, std::string> lastQuery_;
};

// A loopback port nothing listens on: bound by the OS, then released.
inline int closedLoopbackPort() {
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(sock);
    return ntohs(address.sin_port);
}

}  // namespace engine::test
