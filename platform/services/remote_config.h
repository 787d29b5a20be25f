#pragma once
// Feature switches read from a small JSON object on a server, with the last good copy kept on
// disk so that a failed fetch (offline, server error, bad document) still finds the last values.
// The answer is read (remote_config_document.h) and cached on the download worker.

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/downloader.h"

namespace engine {

class RemoteConfigClient {
public:
    using Attributes = std::map<std::string, std::string>;
    // Called from poll() on the main thread, exactly once per fetch(), in fetch order.
    using Completion = std::function<void(bool succeeded)>;

    // Loads the cached document at `cachePath` when there is a valid one; an empty path keeps
    // nothing on disk. `downloader` must outlive this client.
    RemoteConfigClient(Downloader& downloader, std::string address, std::filesystem::path cachePath);
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    // Requests the document with the attributes as query parameters "user.<name>=<value>" and
    // "app.<name>=<value>", percent-encoded. Returns at once.
    void fetch(const Attributes& userAttributes, const Attributes& appAttributes);

    // Once per frame, after Downloader::poll(): applies finished fetches and reports them.
    // Fetches still open when the client is destroyed are not reported.
    void poll();

    // The value of a boolean member; `fallback` when it is missing or not a boolean.
    bool getBool(const std::string& key, bool fallback) const;
    // The value of a number member; `fallback` when it is missing or not a number.
    double getNumber(const std::string& key, double fallback) const;

    bool lastFetchSucceeded() const { return lastFetchSucceeded_; }
    // Where the current values come from: "remote", "cache" or "defaults" (no document at all).
    const std::string& source() const { return source_; }
    bool fetching() const { return !pending_.empty(); }

private:
    struct Values;
    void apply(const DownloadResult& result);
    void loadCache();

    Downloader& downloader_;
    std::string address_;
    std::filesystem::path cachePath_;
    Completion completion_;
    std::deque<std::shared_ptr<const DownloadResult>> pending_;
    std::shared_ptr<const Values> values_;
    std::string source_ = "defaults";
    bool lastFetchSucceeded_ = false;
};

}  // namespace engine
