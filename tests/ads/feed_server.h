#pragma once
// An HTTP server on 127.0.0.1 for one test: serves whatever the test puts at a path, counts
// the requests per path, and has one route that never finishes.
//
//   /hang      one byte every 50 ms until the server stops (a trickle that never ends)
//   /silent    takes the request and never answers, not even the status line
//   /loop      redirects to itself
//   /to-file   redirects to file:///etc/passwd
//   /sample/*  the files of tests/ads/data, with "{{server}}" in the feed replaced by this
//              server's address (the sample feed and pictures of the desktop build)
//   anything   what put() left there, else 404

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace ads::test {

inline std::string sampleDataDir() { return std::string(FB_CONTENT_DIR) + "/../tests/ads/data"; }

class FeedServer {
public:
    FeedServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_.set_tcp_nodelay(true);
        server_.Get("/hang", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                if (stopping_.load()) return false;
                sink.write("<", 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return true;
            });
        });
        server_.Get("/silent", [this](const httplib::Request& req, httplib::Response&) {
            count(req.path);
            while (!stopping_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        server_.Get("/loop", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            res.set_redirect("/loop");
        });
        server_.Get("/to-file", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            res.set_redirect("file:///etc/passwd");
        });
        server_.Get(R"(/sample/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            std::string body;
            if (!sampleFile(req.matches[1].str(), body)) {
                res.status = 404;
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FeedServer() {
        stopping_.store(true);
        server_.stop();
        thread_.join();
    }
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A file of tests/ads/data with "{{server}}" replaced by this server's address.
    bool sampleFile(const std::string& name, std::string& out) const {
        std::ifstream in(sampleDataDir() + "/" + name, std::ios::binary);
        if (!in) return false;
        std::stringstream bytes;
        bytes << in.rdbuf();
        out = bytes.str();
        for (size_t at; (at = out.find("{{server}}")) != std::string::npos;) out.replace(at, 10, url(""));
        return true;
    }

    void put(const std::string& path, std::string body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = {status, std::move(body)};
    }
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int totalHits() {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : hits_) n += count;
        return n;
    }

private:
    struct Route {
        int status;
        std::string body;
    };
    void count(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++hits_[path];
    }

    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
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

}  // namespace ads::test
