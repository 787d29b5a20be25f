#pragma once
// Background HTTP(S) downloads for a single-threaded game.
//
// fetch() hands a request to one worker thread and returns at once; the frame loop calls poll()
// once per frame, which moves finished transfers back to the main thread and marks their results
// done. Nothing here ever makes a frame wait on the network.
//
// A request may carry a decoder that turns the received bytes into the value its caller wants
// (a picture, a parsed document). It runs on the worker, so the frame only receives finished
// values; transports without a worker (a browser's fetch) call it from their own completion.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Turns a successful answer's body into the value its requester wants, or returns null with
// `error` set to refuse it. See DownloadRequest::decode.
using DownloadDecoder = std::function<std::shared_ptr<const void>(std::string_view body, std::string& error)>;

struct DownloadRequest {
    std::string url;
    // The body may not grow past this; a larger Content-Length is refused before receiving.
    std::size_t maxBytes = 1024 * 1024;
    double connectTimeoutSeconds = 10;
    // Whole transfer, redirects included.
    double totalTimeoutSeconds = 30;
    // 0 refuses any redirect.
    long maxRedirects = 5;
    // Runs on the worker thread on a successful answer. Returns the decoded value, or null with
    // `error` set to refuse the answer, which then fails with that error. Must not touch the
    // engine or the log (it is not on the main thread); it may be called after its requester is
    // gone, so it captures what it needs by value.
    DownloadDecoder decode;
};

// Read on the main thread only; every field is written there, by Downloader::poll().
struct DownloadResult {
    std::string url;
    bool done = false;
    bool ok = false;
    // Last HTTP status seen; 0 when no response arrived.
    long status = 0;
    // Empty when the request had a decoder and the answer was decoded: `value` holds it then.
    std::string body;
    // What the request's decoder made of the body; null without a decoder or on failure.
    std::shared_ptr<const void> value;
    // Empty when ok; otherwise a sentence for the log, e.g. "HTTP 404", "timeout after 30 s".
    std::string error;
};

class Downloader {
public:
    Downloader();
    // Cancels whatever is still running and joins the worker without waiting for servers;
    // results still open are marked done with the error "cancelled".
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Never blocks. A request that can not be sent (not http/https, bad limits) makes no
    // connection; its failure is reported by the next poll() like any other.
    std::shared_ptr<const DownloadResult> fetch(const DownloadRequest& request);

    // Once per frame, main thread. Costs one atomic load when nothing has finished. Each
    // failure is logged once, as a warning, when it is delivered here.
    void poll();

    // Requests fetched whose result is not done yet.
    std::size_t inFlight() const { return open_.size(); }

    // For tests only: polls (sleeping briefly between polls) until every request is done or
    // `seconds` have passed; true when all are done. Game code must never call this.
    bool waitAll(double seconds);

private:
    // The worker's half; defined in downloader.cpp so libcurl stays out of this header.
    struct Worker;
    // A finished transfer as the worker sees it; becomes a DownloadResult on the main thread.
    struct Outcome {
        unsigned long long id = 0;
        bool ok = false;
        long status = 0;
        std::string body;
        std::string error;
        std::shared_ptr<const void> value;
    };

    void deliver(Outcome& outcome);
    // The start of fetch() both transports share: the request's result, open under a new id
    // (above 0), or refused for its problem and queued for the next poll(), with id 0.
    struct Opened {
        std::shared_ptr<DownloadResult> result;
        unsigned long long id = 0;
    };
    Opened open(const DownloadRequest& request);
    // Fails the open request `id` with `problem` at the next poll().
    void refuse(unsigned long long id, std::string problem);
    // The end of the destructor: every result still open is marked done, "cancelled".
    void cancelOpen();

    std::unique_ptr<Worker> worker_;
    std::unordered_map<unsigned long long, std::shared_ptr<DownloadResult>> open_;
    // Requests refused on the main thread, delivered by the next poll().
    std::vector<Outcome> refused_;
    unsigned long long nextId_ = 1;
};

// The value a request's decoder made, as the type that decoder returns.
template <class T>
std::shared_ptr<const T> decodedValue(const DownloadResult& result) {
    return std::static_pointer_cast<const T>(result.value);
}

}  // namespace engine
