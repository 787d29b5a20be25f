/*
 * Validates a download request before it is sent and decodes the body after it succeeds. Both
 * steps report problems as text, where an empty string means none, and no exception from a decoder
 * gets out.
 */
#include "platform/services/download_check.h"

#include <exception>

#include "platform/services/web_address.h"

namespace engine {

std::string downloadRequestProblem(const DownloadRequest& request) {
    std::string scheme = addressScheme(request.url);
    if (scheme.empty()) return "address without a scheme";
    if (scheme != "http" && scheme != "https") return "unsupported address scheme: " + scheme;
    if (request.maxBytes == 0) return "maxBytes must be positive";
    // Negated comparisons so that NaN is refused too.
    if (!(request.connectTimeoutSeconds > 0) || !(request.totalTimeoutSeconds > 0)) return "timeouts must be positive";
    if (request.maxRedirects < 0) return "maxRedirects must not be negative";
    return {};
}

void decodeDownloadBody(const DownloadDecoder& decode, bool& ok, std::string& body, std::string& error,
                        std::shared_ptr<const void>& value) {
    std::string refusal;
    try {
        value = decode(body, refusal);
    } catch (const std::exception& e) {
        // When decode throws, the assignment never happens, so an earlier value could otherwise
        // pass as success.
        value = nullptr;
        refusal = e.what();
    } catch (...) {
        value = nullptr;
        refusal = "decoder failed";
    }
    if (!value) {
        ok = false;
        error = refusal.empty() ? "the answer could not be decoded" : refusal;
    }
    // clear() alone keeps the capacity; shrink_to_fit() asks for the memory back, so results don't
    // hold raw bytes beside the decoded value.
    body.clear();
    body.shrink_to_fit();
}

}  // namespace engine
