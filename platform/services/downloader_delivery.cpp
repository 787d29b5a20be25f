// The half of the downloader both transports share (libcurl's worker on the desktop, the page's
// fetch in the browser): a request's result opened or refused, a finished transfer made its
// result on the main thread, and what is still open cancelled when the downloader goes.

#include "platform/core/log.h"
#include "platform/services/download_check.h"
#include "platform/services/downloader.h"
#include "platform/services/web_address.h"

namespace engine {

void Downloader::deliver(Outcome& outcome) {
    auto it = open_.find(outcome.id);
    if (it == open_.end()) return;
    DownloadResult& result = *it->second;
    result.ok = outcome.ok;
    result.status = outcome.status;
    result.body = std::move(outcome.body);
    result.error = std::move(outcome.error);
    result.value = std::move(outcome.value);
    result.done = true;
    if (!result.ok) logWarning("download failed: ", printableText(result.url), ": ", result.error);
    open_.erase(it);
}

Downloader::Opened Downloader::open(const DownloadRequest& request) {
    auto result = std::make_shared<DownloadResult>();
    result->url = request.url;
    const unsigned long long id = nextId_++;
    open_.emplace(id, result);
    std::string problem = downloadRequestProblem(request);
    if (!problem.empty()) {
        refuse(id, std::move(problem));
        return {result, 0};
    }
    return {result, id};
}

void Downloader::refuse(unsigned long long id, std::string problem) {
    refused_.push_back({id, false, 0, {}, std::move(problem), nullptr});
}

void Downloader::cancelOpen() {
    for (auto& [id, result] : open_) {
        result->done = true;
        result->ok = false;
        result->error = "cancelled";
    }
}

}  // namespace engine
