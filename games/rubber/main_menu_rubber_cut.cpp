/*
 * Reads the stored scene index once, on the first frame, and leaves for that scene or the
 * fallback.
 */
#include "games/rubber/main_menu_rubber_cut.h"

#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::rubber {

void MainMenu_RubberCut::start() {
    const int index = shell::readInt(*this, shell::keys::normal, 1);
    if (index < kIndexLimit) engine().scenes().load(index);
    else engine().scenes().load(kFallbackScene);
}

}  // namespace games::rubber
