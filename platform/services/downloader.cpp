#include "platform/services/downloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/download_check.h"
#include "platform/services/web_address.h"

namespace engine {
namespace {

// Neither the first address nor any redirect may leave these.
constexpr const char* kAllowedProtocols = "http,https";
// Upper bound of one worker sleep; libcurl shortens it whenever one of its timers is due.
constexpr int kWorkerWaitMs = 1000;

std::string secondsText(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// Clamped so that an absurd (or infinite) timeout still converts to a valid number.
long millisecondsFrom(double seconds) {
    constexpr double kOneDayMs = 24.0 * 3600.0 * 1000.0;
    return static_cast<long>(std::ceil(std::min(seconds * 1000.0, kOneDayMs)));
}

void initCurlOnce() {
    // curl_global_init is not safe to race; every Downloader passes through here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct Downloader::Worker {
    struct Job {
        unsigned long long id;
        DownloadRequest request;
    };
    struct Transfer {
        unsigned long long id = 0;
        DownloadRequest request;
        CURL* easy = nullptr;
        std::string body;
        bool tooLarge = false;
        char curlError[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;  // made by the worker as it starts; read by others under mutex
    bool unavailable = false;  // guarded by mutex: libcurl could not start
    std::thread thread;
    std::atomic<bool> stopping{false};
    // Lets poll() skip the mutex on the frames where nothing finished.
    std::atomic<bool> hasFinished{false};

    std::mutex mutex;
    std::vector<Job> incoming;      // guarded by mutex
    std::vector<Outcome> finished;  // guarded by mutex

    // Worker thread only.
    std::vector<std::unique_ptr<Transfer>> running;

    // False when downloads are unavailable. A job sent before the worker is ready waits for it.
    bool submit(Job job) {
        CURLM* ready = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (unavailable) return false;
            incoming.push_back(std::move(job));
            ready = multi;
        }
        if (ready) curl_multi_wakeup(ready);
        return true;
    }

    void stop() {
        stopping.store(true);
        CURLM* ready = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ready = multi;
        }
        if (ready) curl_multi_wakeup(ready);
        if (thread.joinable()) thread.join();
    }

    // libcurl's start (its TLS library's among it, about a millisecond) is the worker's first
    // job rather than the game's.
    bool startCurl() {
        initCurlOnce();
        CURLM* made = curl_multi_init();
        std::lock_guard<std::mutex> lock(mutex);
        multi = made;
        if (made) return true;
        unavailable = true;
        for (Job& job : incoming) finished.push_back({job.id, false, 0, {}, "downloads unavailable", nullptr});
        incoming.clear();
        hasFinished.store(true, std::memory_order_release);
        return false;
    }

    void run() {
        if (!startCurl()) {
            logError("downloads unavailable: libcurl could not start");
            return;
        }
        std::vector<Job> jobs;
        while (!stopping.load()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                jobs.swap(incoming);
            }
            for (Job& job : jobs) start(job);
            jobs.clear();

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            collectFinished();
            if (stopping.load()) break;
            // A wakeup sent while this thread was busy is kept, so this returns at once then.
            curl_multi_poll(multi, nullptr, 0, kWorkerWaitMs, nullptr);
        }
        for (auto& transfer : running) {
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        running.clear();
    }

    static size_t receive(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (bytes > transfer->request.maxBytes - transfer->body.size()) {
            transfer->tooLarge = true;
            return 0;  // anything but `bytes` makes libcurl abort the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    void publish(Outcome outcome) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back(std::move(outcome));
        }
        hasFinished.store(true, std::memory_order_release);
    }

    void start(Job& job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->request = std::move(job.request);
        const DownloadRequest& r = transfer->request;
        CURL* easy = curl_easy_init();
        if (!easy) {
            publish({transfer->id, false, 0, {}, "could not start a transfer", nullptr});
            return;
        }
        transfer->easy = easy;
        // Refuse the transfer rather than run it without the protocol restriction.
        CURLcode setup = curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
        if (setup == CURLE_OK) setup = curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
        if (setup == CURLE_OK) setup = curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        if (setup != CURLE_OK) {
            publish({transfer->id,
                     false,
                     0,
                     {},
                     std::string("could not set up the transfer: ") + curl_easy_strerror(setup),
                     nullptr});
            curl_easy_cleanup(easy);
            return;
        }
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Cancelling must not wait for a name lookup stuck in the resolver thread.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, r.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millisecondsFrom(r.connectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millisecondsFrom(r.totalTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::size_t>(r.maxBytes, INT64_MAX)));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "fidgetbox");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            publish({transfer->id, false, 0, {}, "could not start a transfer", nullptr});
            curl_easy_cleanup(easy);
            return;
        }
        running.push_back(std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            for (auto it = running.begin(); it != running.end(); ++it) {
                if ((*it)->easy != easy) continue;
                publish(describe(**it, code));
                curl_multi_remove_handle(multi, easy);
                curl_easy_cleanup(easy);
                running.erase(it);
                break;
            }
        }
    }

    static Outcome describe(Transfer& transfer, CURLcode code) {
        const DownloadRequest& r = transfer.request;
        Outcome outcome;
        outcome.id = transfer.id;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
        if (code == CURLE_OK) {
            outcome.ok = outcome.status < 400;
            if (!outcome.ok) outcome.error = "HTTP " + std::to_string(outcome.status);
            // An error page is kept: it often says why.
            outcome.body = std::move(transfer.body);
            // Decoders see untrusted bytes; one that throws refuses the answer instead of ending
            // the worker (and with it every later download).
            if (outcome.ok && r.decode) decodeDownloadBody(r.decode, outcome.ok, outcome.body, outcome.error, outcome.value);
            return outcome;
        }
        std::string detail = transfer.curlError;
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT: {
                // Connected means ready to send the request, which also holds for a connection
                // reused from an earlier transfer (its connect time reads 0).
                curl_off_t connectedAfter = 0;
                curl_easy_getinfo(transfer.easy, CURLINFO_PRETRANSFER_TIME_T, &connectedAfter);
                if (connectedAfter == 0)
                    outcome.error =
                        "no connection within " + secondsText(std::min(r.connectTimeoutSeconds, r.totalTimeoutSeconds)) + " s";
                else outcome.error = "timeout after " + secondsText(r.totalTimeoutSeconds) + " s";
                break;
            }
            case CURLE_FILESIZE_EXCEEDED: outcome.error = "response larger than " + std::to_string(r.maxBytes) + " bytes"; break;
            case CURLE_WRITE_ERROR:
                outcome.error = transfer.tooLarge ? "response larger than " + std::to_string(r.maxBytes) + " bytes"
                                                  : "could not store the response";
                break;
            case CURLE_TOO_MANY_REDIRECTS: outcome.error = "more than " + std::to_string(r.maxRedirects) + " redirects"; break;
            case CURLE_UNSUPPORTED_PROTOCOL: outcome.error = "redirected to an unsupported address scheme: " + detail; break;
            case CURLE_COULDNT_CONNECT: outcome.error = "could not connect: " + detail; break;
            case CURLE_COULDNT_RESOLVE_HOST: outcome.error = "unknown host: " + detail; break;
            default:
                outcome.error = curl_easy_strerror(code);
                if (!detail.empty()) outcome.error += ": " + detail;
                break;
        }
        return outcome;
    }
};

Downloader::Downloader() : worker_(std::make_unique<Worker>()) {
    Worker* worker = worker_.get();
    worker_->thread = std::thread([worker] { worker->run(); });
}

Downloader::~Downloader() {
    worker_->stop();
    if (worker_->multi) curl_multi_cleanup(worker_->multi);
    // What finished before the stop is delivered as usual; the rest is cancelled.
    poll();
    cancelOpen();
}

std::shared_ptr<const DownloadResult> Downloader::fetch(const DownloadRequest& request) {
    Opened opened = open(request);
    if (opened.id && !worker_->submit({opened.id, request})) refuse(opened.id, "downloads unavailable");
    return opened.result;
}

void Downloader::poll() {
    for (Outcome& outcome : refused_) deliver(outcome);
    refused_.clear();
    if (!worker_->hasFinished.load(std::memory_order_acquire)) return;
    std::vector<Outcome> batch;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->hasFinished.store(false, std::memory_order_relaxed);
        batch.swap(worker_->finished);
    }
    for (Outcome& outcome : batch) deliver(outcome);
}

bool Downloader::waitAll(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        poll();
        if (open_.empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace engine
