#pragma once
// An HTTP server on 127.0.0.1 with an OS-chosen port, running on its own thread for one test.

#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/loopback_http_server.h"

namespace engine::test {

using test_support::closedLoopbackPort;

class LoopbackServer : public test_support::LoopbackHttpServer {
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
    LoopbackServer() : LoopbackHttpServer(64) {
        httplib::Server& server = routes();
        server.set_tcp_nodelay(true);
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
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
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) { trickle(res, 'x'); });
        server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            res.set_redirect(left > 0 ? "/redirect/" + std::to_string(left - 1) : "/ok");
        });
        server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server.Get("/to",
                   [](const httplib::Request& req, httplib::Response& res) { res.set_redirect(req.get_param_value("url")); });
        server.Get("/config", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            lastQuery_.clear();
            for (const auto& [name, value] : req.params) lastQuery_[name] = value;
            res.status = configStatus_;
            res.set_content(configBody_, "application/json");
        });
        start();
    }
    ~LoopbackServer() { stop(); }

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
    std::mutex mutex_;
    int configStatus_ = 200;
    std::string configBody_ = "{}";
    std::map<std::string, std::string> lastQuery_;
};

}  // namespace engine::test
