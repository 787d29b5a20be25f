#include "platform/services/remote_config.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/services/remote_config_document.h"
#include "platform/services/web_address.h"

namespace engine {
namespace {

constexpr std::size_t kMaxDocumentBytes = 256 * 1024;

// Writes a sibling temporary file, flushes it to disk and renames it over `path`, so a reader
// (or a crash) sees either the old file or the whole new one.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = std::string("could not create ") + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    int writeErrno = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (written) {
        std::filesystem::rename(temporary, path, ec);
        if (!ec) return true;
        error = "could not replace " + path.string() + ": " + ec.message();
    } else {
        error = "could not write " + temporary.string() + ": " + std::strerror(writeErrno);
    }
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace

// What the download worker hands over: the switches of an answer that read, and whether its
// bytes reached the cache file.
struct RemoteConfigClient::Values {
    RemoteConfigDocument document;
    std::string cacheWarning;
};

RemoteConfigClient::RemoteConfigClient(Downloader& downloader, std::string address, std::filesystem::path cachePath)
    : downloader_(downloader), address_(std::move(address)), cachePath_(std::move(cachePath)) {
    loadCache();
}

RemoteConfigClient::~RemoteConfigClient() = default;

void RemoteConfigClient::loadCache() {
    if (cachePath_.empty()) return;
    std::ifstream in(cachePath_, std::ios::binary);
    if (!in) return;  // no cache yet: the defaults apply
    std::ostringstream text;
    text << in.rdbuf();
    RemoteConfigDocument document = readRemoteConfig(text.str());
    if (!document.ok()) {
        logWarning("remote config cache ", cachePath_.string(), " is not usable (", document.error, "); ignored");
        return;
    }
    values_ = std::make_shared<const Values>(Values{std::move(document), {}});
    source_ = "cache";
}

void RemoteConfigClient::fetch(const Attributes& userAttributes, const Attributes& appAttributes) {
    std::string url = address_;
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    auto append = [&](const char* group, const Attributes& attributes) {
        for (const auto& [name, value] : attributes) {
            url += separator;
            url += group;
            url += '.';
            url += percentEncode(name);
            url += '=';
            url += percentEncode(value);
            separator = '&';
        }
    };
    append("user", userAttributes);
    append("app", appAttributes);
    DownloadRequest request;
    request.url = std::move(url);
    request.maxBytes = kMaxDocumentBytes;
    // Read on the worker; a good answer is cached there too, byte for byte as it came, so the
    // frame neither parses nor waits for the disk.
    request.decode = [cachePath = cachePath_](std::string_view body, std::string& error) -> std::shared_ptr<const void> {
        RemoteConfigDocument document = readRemoteConfig(body);
        if (!document.ok()) {
            error = "not a usable JSON object: " + document.error;
            return nullptr;
        }
        std::string cacheWarning;
        if (!cachePath.empty() && !writeFileAtomically(cachePath, std::string(body), cacheWarning) && cacheWarning.empty())
            cacheWarning = "could not write " + cachePath.string();
        return std::make_shared<const Values>(Values{std::move(document), std::move(cacheWarning)});
    };
    pending_.push_back(downloader_.fetch(request));
}

void RemoteConfigClient::poll() {
    // In fetch order, so an older answer never replaces a newer one; popped before the
    // completion runs, which may fetch again.
    while (!pending_.empty() && pending_.front()->done) {
        std::shared_ptr<const DownloadResult> result = std::move(pending_.front());
        pending_.pop_front();
        apply(*result);
        if (completion_) completion_(lastFetchSucceeded_);
    }
}

void RemoteConfigClient::apply(const DownloadResult& result) {
    // The downloader has logged a failed answer, a refused document included.
    std::shared_ptr<const Values> values = result.ok ? decodedValue<Values>(result) : nullptr;
    lastFetchSucceeded_ = values != nullptr;
    if (values) {
        if (!values->cacheWarning.empty()) logWarning("remote config cache not saved: ", values->cacheWarning);
        values_ = std::move(values);
        source_ = "remote";
    } else {
        // The last good document stays; it is the one on disk (or there is none).
        source_ = values_ ? "cache" : "defaults";
    }
}

bool RemoteConfigClient::getBool(const std::string& key, bool fallback) const {
    if (!values_) return fallback;
    auto it = values_->document.booleans.find(key);
    return it == values_->document.booleans.end() ? fallback : it->second;
}

double RemoteConfigClient::getNumber(const std::string& key, double fallback) const {
    if (!values_) return fallback;
    auto it = values_->document.numbers.find(key);
    return it == values_->document.numbers.end() ? fallback : it->second;
}

}  // namespace engine
