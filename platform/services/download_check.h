#pragma once
// The checks every download request passes before any connection is made, the same for the
// desktop's libcurl client and the browser's fetch.

#include <string>

#include "platform/services/downloader.h"

namespace engine {
// Empty when `request` may be sent; otherwise why not ("unsupported address scheme: ftp").
std::string downloadRequestProblem(const DownloadRequest& request);
}  // namespace engine
