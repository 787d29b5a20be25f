// The browser's downloader: the same Downloader, with the page's fetch() in place of libcurl's
// worker thread. The page has one thread, so transfers run in the browser's network stack and
// their ends arrive as callbacks between frames; poll() hands them out as on the desktop.
//
// Limits as on the desktop: only http and https; a Content-Length over maxBytes is refused
// before the body is read, and a body that grows past it is cut off; the total time-out covers
// the whole transfer with its redirects. The connect time-out is the longest wait for the
// response's headers (the browser does not tell the connection apart). maxRedirects 0 refuses
// any redirect; above 0 the browser's own limit applies (it does not count them for the page).

#include <emscripten.h>

#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/download_check.h"
#include "platform/services/downloader.h"
#include "platform/services/web_address.h"

namespace engine {

namespace {

// Transfers ended since the last poll(), filled by the page's callback.
struct PageQueue {
    struct Ended {
        unsigned long long id;
        bool ok;
        long status;
        std::string body;
        std::string error;
    };
    std::vector<Ended> ended;
};

}  // namespace

struct Downloader::Worker {
    PageQueue queue;
    // The decoders of the transfers under way. The page has one thread: they run in poll().
    std::unordered_map<unsigned long long, DownloadDecoder> decoders;
};

namespace {

// Starts one fetch; its end calls fb_download_finished(worker, id, ...) once, unless the worker
// is cancelled first. Error texts are the desktop client's.
EM_JS(void, fb_download_start,
      (void* worker, double id, const char* urlText, double maxBytes, double connectMs, double totalMs, int maxRedirects), {
    const url = UTF8ToString(urlText);
    const all = Module.fbDownloads || (Module.fbDownloads = new Map());
    const controller = new AbortController();
    const entry = {worker: worker, controller: controller, reason: ""};
    const key = worker + ":" + id;
    all.set(key, entry);
    const finish = (ok, status, bytes, error) => {
        clearTimeout(entry.connectTimer);
        clearTimeout(entry.totalTimer);
        if (all.get(key) !== entry) return;  // cancelled
        all.delete(key);
        const body = bytes || new Uint8Array(0);
        const ptr = _malloc(Math.max(1, body.length));
        HEAPU8.set(body, ptr);
        const errorLength = lengthBytesUTF8(error) + 1;
        const errorPtr = _malloc(errorLength);
        stringToUTF8(error, errorPtr, errorLength);
        _fb_download_finished(worker, id, ok ? 1 : 0, status, ptr, body.length, errorPtr);
    };
    const abortFor = (reason) => { if (!entry.reason) entry.reason = reason; controller.abort(); };
    entry.connectTimer = setTimeout(() => abortFor("connect"), connectMs);
    entry.totalTimer = setTimeout(() => abortFor("total"), totalMs);
    const timeoutText = () => entry.reason === "connect"
        ? "no connection within " + (Math.min(connectMs, totalMs) / 1000) + " s"
        : "timeout after " + (totalMs / 1000) + " s";
    // Promise chains, not async functions: emscripten's JavaScript optimiser reads ES2015 only.
    const failed = (status) => (e) => {
        if (entry.reason) return finish(false, status, null, timeoutText());
        if (status === 0 && maxRedirects === 0)
            return finish(false, 0, null, "could not connect (or redirected, with no redirects allowed): " + e.message);
        return finish(false, status, null, (status === 0 ? "could not connect: " : "transfer broke off: ") + e.message);
    };
    fetch(url, {signal: controller.signal, redirect: maxRedirects === 0 ? "error" : "follow", credentials: "omit",
                cache: "no-store"}).then((response) => {
        clearTimeout(entry.connectTimer);
        const finalScheme = new URL(response.url || url).protocol;
        if (finalScheme !== "http:" && finalScheme !== "https:") {
            controller.abort();
            return finish(false, 0, null, "redirected to an unsupported address scheme: " + finalScheme);
        }
        const declared = Number(response.headers.get("Content-Length"));
        if (declared > maxBytes) {
            controller.abort();
            return finish(false, response.status, null, "response larger than " + maxBytes + " bytes");
        }
        const chunks = [];
        let total = 0;
        const reader = response.body.getReader();
        const done = () => {
            const body = new Uint8Array(total);
            let at = 0;
            chunks.forEach((c) => { body.set(c, at); at += c.length; });
            const ok = response.status < 400;
            // An error page is kept: it often says why.
            finish(ok, response.status, body, ok ? "" : "HTTP " + response.status);
        };
        const next = (part) => {
            if (part.done) return done();
            total += part.value.length;
            if (total > maxBytes) {
                controller.abort();
                return finish(false, response.status, null, "response larger than " + maxBytes + " bytes");
            }
            chunks.push(part.value);
            return reader.read().then(next);
        };
        return reader.read().then(next).catch(failed(response.status));
    }, failed(0));
});

// Aborts every transfer of `worker`; none of them calls back afterwards.
EM_JS(void, fb_download_cancel_all, (void* worker), {
    const all = Module.fbDownloads;
    if (!all) return;
    const mine = [];
    all.forEach((entry, key) => { if (entry.worker === worker) mine.push(key); });
    mine.forEach((key) => {
        const entry = all.get(key);
        all.delete(key);
        clearTimeout(entry.connectTimer);
        clearTimeout(entry.totalTimer);
        entry.controller.abort();
    });
});

// Downloads arrive on their own; the clock only matters to the timers above.
double milliseconds(double seconds) {
    constexpr double kOneDayMs = 24.0 * 3600.0 * 1000.0;
    return seconds * 1000.0 < kOneDayMs ? seconds * 1000.0 : kOneDayMs;
}

}  // namespace

Downloader::Downloader() : worker_(std::make_unique<Worker>()) {}

Downloader::~Downloader() {
    fb_download_cancel_all(&worker_->queue);
    poll();
    cancelOpen();
}

std::shared_ptr<const DownloadResult> Downloader::fetch(const DownloadRequest& request) {
    auto [result, id] = open(request);
    if (!id) return result;
    if (request.decode) worker_->decoders.emplace(id, request.decode);
    fb_download_start(&worker_->queue, static_cast<double>(id), request.url.c_str(), static_cast<double>(request.maxBytes),
                      milliseconds(request.connectTimeoutSeconds), milliseconds(request.totalTimeoutSeconds),
                      static_cast<int>(request.maxRedirects));
    return result;
}

void Downloader::poll() {
    for (Outcome& outcome : refused_) deliver(outcome);
    refused_.clear();
    if (worker_->queue.ended.empty()) return;
    std::vector<PageQueue::Ended> batch;
    batch.swap(worker_->queue.ended);
    for (PageQueue::Ended& e : batch) {
        Outcome outcome{e.id, e.ok, e.status, std::move(e.body), std::move(e.error), nullptr};
        if (auto it = worker_->decoders.find(e.id); it != worker_->decoders.end()) {
            if (outcome.ok) decodeDownloadBody(it->second, outcome.ok, outcome.body, outcome.error, outcome.value);
            worker_->decoders.erase(it);
        }
        deliver(outcome);
    }
}

bool Downloader::waitAll(double seconds) {
    // The page cannot wait for its own network callbacks; tests of this run natively.
    (void)seconds;
    poll();
    return open_.empty();
}

}  // namespace engine

// Called by the page when a transfer ends; takes over the two buffers.
extern "C" EMSCRIPTEN_KEEPALIVE void fb_download_finished(void* queue, double id, int ok, int status, char* body,
                                                          int length, char* error) {
    static_cast<engine::PageQueue*>(queue)->ended.push_back(
        {static_cast<unsigned long long>(id), ok != 0, status, std::string(body, static_cast<std::size_t>(length)), error});
    std::free(body);
    std::free(error);
}
