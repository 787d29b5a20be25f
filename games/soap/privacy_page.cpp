/*
 * Looks up a web address in the game settings and hands it to the browser, or logs why it can't.
 * The settings are loaded again on each call.
 */
#include "games/soap/privacy_page.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "shell/game_settings.h"

namespace games::soap {

void openPrivacyPage(const engine::Component& from, const char* settingName) {
    std::string error;
    const shell::GameSettings settings = shell::GameSettings::load(from.engine().assets(), error);
    // The general privacy address is the fallback for the named setting. A load error doesn't end
    // the call; its text only joins the warning below.
    const std::string url = settings.text(settingName, settings.text(shell::GameSettings::kPrivacyPolicyUrl));
    engine::Browser* browser = from.service<engine::Browser>();
    if (url.empty() || !browser) {
        engine::logWarning(from.className(), ": no privacy page to open (", url.empty() ? "no address" : "no browser",
                           error.empty() ? "" : "; " + error, ")");
        return;
    }
    browser->openUrl(url);
}

}  // namespace games::soap
