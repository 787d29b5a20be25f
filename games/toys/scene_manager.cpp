/*
 * Shows the tray scene's numbers and moves the player on to the next tray. start copies the stored
 * values into fields, and later writes are built mainly from those copies. _LoadNextScene and
 * OnSkip share advanceTray, which stores the new tray number, asks for its scene and raises both
 * level numbers by one; only _LoadNextScene pays coins. Adverts are requested only when an
 * AdService instance exists.
 */
#include "games/toys/scene_manager.h"

#include <string>

#include "ads/ad_service.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::toys {

namespace keys = shell::keys;

void Scene_Manager::bind(engine::ClassBinder<Scene_Manager>& b) {
    b.field("tray_num", &Scene_Manager::tray_num)
        .doc("the tray number, 1 to 6, from the stored \"traynumber\"")
        .field("Level_Num", &Scene_Manager::shownLevel)
        .doc("the level number shown, \"Score\" read at start")
        .field("Next_LevelNo", &Scene_Manager::shownNextLevel)
        .doc("the next level number shown, \"NextLevel\" read at start")
        .field("Coins", &Scene_Manager::Coins)
        .unit("coins")
        .doc("\"TotalCoins\" read at start")
        .field("Leveltext", &Scene_Manager::Leveltext)
        .doc("label showing the level number")
        .field("NextLevelText", &Scene_Manager::NextLevelText)
        .doc("label showing the next level number")
        .field("ButtonNext", &Scene_Manager::ButtonNext)
        .doc("the Next button, hidden in the scene until NextButton");
    b.op("_LoadNextScene", &Scene_Manager::_LoadNextScene)
        .doc("pays 100 coins and opens the next tray; the argument is not used")
        .op("OnSkip", &Scene_Manager::OnSkip)
        .doc("asks for a rewarded advert and opens the next tray without the reward")
        .op("OnRetry", &Scene_Manager::OnRetry)
        .doc("goes back to the main menu")
        .op("NextButton", &Scene_Manager::NextButton)
        .doc("shows the Next button");
}

void Scene_Manager::start() {
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    shownNextLevel = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    tray_num = shell::readInt(*this, keys::traynumber, 1);
    // The labels are written only here, so they keep the numbers read at start even after
    // advanceTray stores higher ones.
    if (Leveltext) Leveltext->setText(std::to_string(shownLevel));
    if (NextLevelText) NextLevelText->setText(std::to_string(shownNextLevel));
    // Scheduled by name, so the button is shown only after the delay has passed.
    invoke("NextButton", kNextButtonDelay);
    if (auto* ads = ads::AdService::instance.get()) ads->ShowBanner();
}

void Scene_Manager::NextButton() {
    if (ButtonNext) ButtonNext->setActive(true);
}

void Scene_Manager::advanceTray() {
    const int stored = shell::readInt(*this, keys::traynumber, 0);
    // The stored number decides whether to wrap, while the step uses the field read at start: if
    // the last tray is 6, a 6 gives 1 and a 3 gives 4.
    tray_num = stored == keys::Trays.lastLevel ? 1 : tray_num + 1;
    shell::writeInt(*this, keys::traynumber, tray_num);
    // The lines after this still read the component's fields, so they rely on the load leaving it
    // alive until the method returns.
    engine().scenes().load(keys::levelScene(keys::Trays, tray_num));
    shell::writeInt(*this, keys::Score, shownLevel + 1);
    shell::writeInt(*this, keys::NextLevel, shownNextLevel + 1);
}

void Scene_Manager::_LoadNextScene(int) {
    // Coins is not touched by this call or by the payment: with 250 read at start, 350 is stored
    // and the field still holds 250.
    advanceTray();
    // The total read at start plus 100, not read again.
    shell::writeInt(*this, keys::TotalCoins, Coins + kCoinsPerTray);
    if (auto* ads = ads::AdService::instance.get()) ads->ShowInterstitial();
}

void Scene_Manager::OnSkip() {
    // The advert's outcome is neither awaited nor read here, so the tray advances whatever comes
    // of it.
    if (auto* ads = ads::AdService::instance.get()) ads->ShowRewarded();
    advanceTray();
}

void Scene_Manager::OnRetry() {
    // Unlike the other two buttons, this one writes nothing: the stored tray, level and coins stay
    // as they are.
    if (auto* ads = ads::AdService::instance.get()) ads->ShowInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

}  // namespace games::toys
