// The half of the downloader both transports share: a finished transfer becomes its result on
// the main thread (libcurl's worker on the desktop, the page's fetch in the browser).

#include "platform/core/log.h"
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

}  // namespace engine
