/*
 * Carries out the button presses of the spiro menus. Each operation that changes scene is a single
 * load, by build index except for "Idle Spiro", which goes by name. The privacy-policy button goes
 * through the settings file and the browser service instead, and ends with a warning when either
 * gives it nothing to work with.
 */
#include "shell/spiro_menus.h"

#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "shell/game_settings.h"
#include "shell/scene_names.h"

namespace shell {

void playmenu::bind(engine::ClassBinder<playmenu>& b) {
    b.op("play", &playmenu::play)
        .doc("opens the spiro menu at build index 2")
        .op("PP", &playmenu::PP)
        .doc("opens the privacy-policy address of content/settings.json in the browser service");
}

void playmenu::play() { engine().scenes().load(scenes::kSpiroShopIndex); }

void playmenu::PP() {
    std::string error;
    // The settings are loaded anew on each press, so no copy is kept in the component.
    GameSettings settings = GameSettings::load(engine().assets(), error);
    std::string url = settings.text(GameSettings::kPrivacyPolicyUrl);
    if (url.empty()) {
        // The load error matters only here: it is added in brackets when there is one, which tells
        // a file that failed to load from one that merely lacks the address.
        engine::logWarning("playmenu.PP: no '", GameSettings::kPrivacyPolicyUrl, "' in the settings",
                           error.empty() ? "" : " (" + error + ")");
        return;
    }
    auto* browser = service<engine::Browser>();
    // Checked after the address, so that the warning can name the page that was not opened.
    if (!browser) {
        engine::logWarning("playmenu.PP: no browser service to open ", url);
        return;
    }
    browser->openUrl(url);
}

void MianMenu::bind(engine::ClassBinder<MianMenu>& b) {
    b.op("GrassSpiro", &MianMenu::GrassSpiro)
        .doc("opens the grass spiro at build index 1")
        .op("IdleSpiro", &MianMenu::IdleSpiro)
        .doc("opens the scene \"Idle Spiro\"")
        .op("PaperSpiro", &MianMenu::PaperSpiro)
        .doc("opens the paper spiro at build index 3")
        .op("MainMenu", &MianMenu::MainMenu)
        .doc("opens build index 0, which leads to the main menu");
}

void MianMenu::GrassSpiro() { engine().scenes().load(scenes::kGrassSpiroIndex); }
void MianMenu::IdleSpiro() { engine().scenes().load(scenes::IdleSpiro); }
void MianMenu::PaperSpiro() { engine().scenes().load(scenes::kPaperSpiroIndex); }
void MianMenu::MainMenu() { engine().scenes().load(scenes::kStartIndex); }

}  // namespace shell
