/*
 * Checks a web address and then, depending on the mode, starts the system browser or only records
 * the request. browserRefusal() does the checking without side effects, and openUrl() acts only
 * when it returns an empty reason.
 */
#include "platform/services/browser.h"

#include "platform/core/log.h"
#include "platform/services/system_browser.h"
#include "platform/services/web_address.h"

namespace engine {
namespace {

constexpr std::size_t kMaxAddressLength = 8192;

}  // namespace

std::string browserRefusal(const std::string& url) {
    if (url.empty()) return "empty address";
    // Would be read as an option by xdg-open; never a web address anyway.
    if (url[0] == '-') return "address starts with '-'";
    if (url.size() > kMaxAddressLength) return "address longer than " + std::to_string(kMaxAddressLength) + " characters";
    for (char ch : url) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and fail them as
        // control characters.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7F) return "address contains a space or control character";
        if (c >= 0x80) return "address contains non-ASCII characters (they must be percent-encoded)";
    }
    std::string scheme = addressScheme(url);
    if (scheme != "http" && scheme != "https")
        return "only http and https addresses open in the browser, not '" + (scheme.empty() ? url : scheme) + "'";
    std::size_t rest = scheme.size() + 1;
    if (url.compare(rest, 2, "//") != 0) return "address has no host";
    rest += 2;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return "address has no host";
    return {};
}

bool Browser::openUrl(const std::string& url) {
    std::string refusal = browserRefusal(url);
    if (!refusal.empty()) {
        logWarning("not opening address: ", refusal);
        return false;
    }
    // An address whose launch fails is not recorded; Record mode never reaches the launcher.
    if (mode_ == BrowserMode::System && !openInSystemBrowser(url)) return false;
    requested_.push_back(url);
    return true;
}

}  // namespace engine
