/*
 * Opens the numbered scene that the stored level selects, and the privacy page on request.
 */
#include "games/soap/start_scene.h"

#include <string>

#include "games/soap/privacy_page.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::soap {

void StartScenesoapcutting::bind(engine::ClassBinder<StartScenesoapcutting>& b) {
    b.field("level", &StartScenesoapcutting::level).doc("the scene number to open");
    b.op("OnPlayer", &StartScenesoapcutting::OnPlayer).doc("opens the stored soap level");
    b.op("privacypolicy", &StartScenesoapcutting::privacypolicy).doc("opens the privacy-policy page in the browser");
}

void StartScenesoapcutting::OnPlayer() {
    level = shell::readInt(*this, shell::keys::level, 1);
    // 20 still opens scene "20", while 21 opens "1"; only the field changes here, so the stored
    // number stays as it was.
    if (level > kHighestScene) level = 1;
    engine().scenes().load(std::to_string(level));
}

void StartScenesoapcutting::privacypolicy() { openPrivacyPage(*this, kStartPrivacySetting); }

}  // namespace games::soap
