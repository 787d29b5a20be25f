// Addresses from the promotion feed reach the store-page opener and the downloader. Whatever the
// checks accept must really be a plain web address, and percent-encoding must be reversible
// and leave nothing but safe characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/web_address.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

// Decodes what percentEncode wrote; traps on anything it may not have written.
std::string percentDecode(const std::string& encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(encoded[i]);
        if (c != '%') {
            if (!unreserved(c)) __builtin_trap();
            out += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= encoded.size()) __builtin_trap();
        int high = hexValue(encoded[i + 1]);
        int low = hexValue(encoded[i + 2]);
        if (high < 0 || low < 0) __builtin_trap();
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);

    if (percentDecode(engine::percentEncode(url)) != url) __builtin_trap();

    const std::string scheme = engine::addressScheme(url);
    if (!scheme.empty()) {
        if (url.size() <= scheme.size() || url[scheme.size()] != ':') __builtin_trap();
        for (char c : scheme)
            if (c >= 'A' && c <= 'Z') __builtin_trap();
    }

    // The headless browser runs the same check as the desktop one and only records.
    engine::Browser browser(engine::BrowserMode::Record);
    const bool opened = browser.openUrl(url);
    if (opened != engine::browserRefusal(url).empty()) __builtin_trap();
    if (opened) {
        if (scheme != "http" && scheme != "https") __builtin_trap();
        if (url[0] == '-') __builtin_trap();
        // A host follows the "//".
        const std::size_t host = scheme.size() + 3;
        if (url.compare(scheme.size() + 1, 2, "//") != 0 || host >= url.size()) __builtin_trap();
        if (url[host] == '/' || url[host] == '?' || url[host] == '#') __builtin_trap();
        for (char ch : url) {
            unsigned char c = static_cast<unsigned char>(ch);
            if (c <= ' ' || c >= 0x7F) __builtin_trap();
        }
        if (browser.requested().size() != 1 || browser.requested()[0] != url) __builtin_trap();
    }
    return 0;
}
