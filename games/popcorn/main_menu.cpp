/*
 * Drives the start screen: one press schedules the scene load and starts the button and vehicle
 * animations, which play during the wait. The load hangs on its own timer and not on the
 * animations, so a missing button or vehicle does not hold it up. The privacy-policy button works
 * apart from this, with an address read from the game settings.
 */
#include "games/popcorn/main_menu.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/anim/tween_animation.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/settings_store.h"
#include "shell/game_settings.h"
#include "shell/keys.h"

namespace games::popcorn {

void MainMenu_PopCorn::bind(engine::ClassBinder<MainMenu_PopCorn>& b) {
    b.field("vehicle", &MainMenu_PopCorn::vehicle).doc("the vehicle, which carries an animator");
    b.field("Speedofvehicle", &MainMenu_PopCorn::Speedofvehicle)
        .unit("seconds")
        .doc("length of the vehicle's drive off the start screen");
    b.field("Playbutton", &MainMenu_PopCorn::Playbutton).doc("the play button, which carries the \"movingUp\" tween animation");

    b.op("OnPlayButtonPress", &MainMenu_PopCorn::OnPlayButtonPress)
        .doc("flies the play button up, drives the vehicle off and opens the stored level");
    b.op("MoveVehicle", &MainMenu_PopCorn::MoveVehicle).doc("drives the vehicle off to the left");
    b.op("loadscene", &MainMenu_PopCorn::loadscene).doc("opens the scene at the build index stored under \"loadformleft\"");
    b.op("PP", &MainMenu_PopCorn::PP).doc("opens the privacy-policy page in the browser");
}

void MainMenu_PopCorn::OnPlayButtonPress() {
    // The delay is fixed at 1.5 s, so a Speedofvehicle above 1.5 leaves the drive unfinished when
    // the load is due.
    invoke("loadscene", kLoadDelay);
    if (engine::GameObject* button = Playbutton.get()) engine::playById(*button, kPlayTweenId);
    MoveVehicle();
}

void MainMenu_PopCorn::MoveVehicle() {
    engine::GameObject* car = vehicle.get();
    if (!car) return;
    // Switched off before the tween starts, because a running animator could write the position as
    // well and fight the drive.
    if (auto* animator = car->getComponent<engine::Animator>()) animator->setEnabled(false);
    engine::tween::moveX(*car, kDriveToX, Speedofvehicle);
}

void MainMenu_PopCorn::loadscene() {
    const auto* store = service<engine::SettingsStore>();
    // Falls back to build index 1 when there is no store or nothing is stored.
    engine().scenes().load(store ? store->GetInt(shell::keys::loadformleft, 1) : 1);
}

void MainMenu_PopCorn::PP() {
    std::string error;
    const std::string url = shell::GameSettings::load(engine().assets(), error).text(shell::GameSettings::kPrivacyPolicyUrl);
    // The settings error, if there is one, goes into the warning, which tells a failed load from a
    // missing entry.
    if (url.empty()) {
        engine::logWarning("MainMenu_PopCorn.PP: no '", shell::GameSettings::kPrivacyPolicyUrl, "' in the settings",
                           error.empty() ? "" : " (" + error + ")");
        return;
    }
    if (auto* browser = service<engine::Browser>()) browser->openUrl(url);
}

}  // namespace games::popcorn
