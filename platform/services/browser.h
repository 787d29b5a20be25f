#pragma once
// Opens web addresses in the user's browser, or only writes them down in headless runs.

#include <string>
#include <vector>

namespace engine {

enum class BrowserMode {
    // Starts the desktop's browser through xdg-open.
    System,
    // Launches nothing; requested() lists the addresses that would have opened.
    Record,
};

class Browser {
public:
    explicit Browser(BrowserMode mode) : mode_(mode) {}

    // Accepts only http:// and https:// addresses with a host and without spaces, control or
    // non-ASCII characters; anything else is refused with a warning. Never waits for the browser.
    // True when the address was recorded or xdg-open was started.
    bool openUrl(const std::string& url);

    BrowserMode mode() const { return mode_; }
    // Accepted addresses in request order, in both modes.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    BrowserMode mode_;
    std::vector<std::string> requested_;
};

// Empty when `url` may be handed to a browser; otherwise the reason it may not.
std::string browserRefusal(const std::string& url);

}  // namespace engine
