#pragma once
// What every transport of downloads does alike, the desktop's libcurl client and the browser's
// fetch: the checks a request passes before any connection is made, and running its decoder.

#include <string>

#include "platform/services/downloader.h"

namespace engine {
// Empty when `request` may be sent; otherwise why not ("unsupported address scheme: ftp").
std::string downloadRequestProblem(const DownloadRequest& request);

// Runs `decode` over the body of a successful answer: `value` gets what it made, or the answer
// turns into a failure with the decoder's error (a decoder that throws refuses it too). The
// body is released either way.
void decodeDownloadBody(const DownloadDecoder& decode, bool& ok, std::string& body, std::string& error,
                        std::shared_ptr<const void>& value);
}  // namespace engine
