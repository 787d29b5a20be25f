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

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/loopback_http_server.h"

namespace ads::test {

inline std::string sampleDataDir() { return std::string(FB_CONTENT_DIR) + "/../tests/ads/data"; }

using test_support::closedLoopbackPort;

class FeedServer : public test_support::LoopbackHttpServer {
public:
    FeedServer() : LoopbackHttpServer(32) {
        httplib::Server& server = routes();
        server.set_tcp_nodelay(true);
        server.Get("/hang", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            trickle(res, '<');
        });
        server.Get("/silent", [this](const httplib::Request& req, httplib::Response&) {
            count(req.path);
            holdSilently();
        });
        server.Get("/loop", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            res.set_redirect("/loop");
        });
        server.Get("/to-file", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            res.set_redirect("file:///etc/passwd");
        });
        server.Get(R"(/sample/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            std::string body;
            if (!sampleFile(req.matches[1].str(), body)) {
                res.status = 404;
                return;
            }
            res.set_content(body, "application/octet-stream");
        });
        server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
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
        start();
    }
    ~FeedServer() { stop(); }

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

    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace ads::test
