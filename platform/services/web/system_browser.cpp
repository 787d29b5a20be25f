#include "platform/services/system_browser.h"

#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/services/web_address.h"

namespace engine {

namespace {
// A new tab, cut off from the game's page (noopener): the store page cannot script the game.
EM_JS(int, fb_open_tab, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});
}  // namespace

bool openInSystemBrowser(const std::string& url) {
    // A page served over https opens only https pages: nothing plain-text leaves the game.
    if (addressScheme(url) != "https") {
        logWarning("not opening address: the browser build opens https addresses only");
        return false;
    }
    // With noopener, window.open answers null even when the tab opened; a blocked pop-up is
    // the browser's to report.
    fb_open_tab(url.c_str());
    return true;
}

}  // namespace engine
