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
        .field("Level_Num", &Scene_Manager::Level_Num)
        .field("Next_LevelNo", &Scene_Manager::Next_LevelNo)
        .field("Coins", &Scene_Manager::Coins)
        .field("Leveltext", &Scene_Manager::Leveltext)
        .field("NextLevelText", &Scene_Manager::NextLevelText)
        .field("ButtonNext", &Scene_Manager::ButtonNext);
    b.op("_LoadNextScene", &Scene_Manager::_LoadNextScene)
        .op("OnSkip", &Scene_Manager::OnSkip)
        .op("OnRetry", &Scene_Manager::OnRetry)
        .op("NextButton", &Scene_Manager::NextButton);
}

void Scene_Manager::start() {
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    Next_LevelNo = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    tray_num = shell::readInt(*this, keys::traynumber, 1);
    if (Leveltext) Leveltext->setText(std::to_string(Level_Num));
    if (NextLevelText) NextLevelText->setText(std::to_string(Next_LevelNo));
    invoke("NextButton", kNextButtonDelay);
    if (auto* ads = ads::AdService::instance.get()) ads->ShowBanner();
}

void Scene_Manager::NextButton() {
    if (ButtonNext) ButtonNext->setActive(true);
}

void Scene_Manager::advanceTray() {
    const int stored = shell::readInt(*this, keys::traynumber, 0);
    tray_num = stored == keys::Trays.lastLevel ? 1 : tray_num + 1;
    shell::writeInt(*this, keys::traynumber, tray_num);
    engine().scenes().load(keys::levelScene(keys::Trays, tray_num));
    shell::writeInt(*this, keys::Score, Level_Num + 1);
    shell::writeInt(*this, keys::NextLevel, Next_LevelNo + 1);
}

void Scene_Manager::_LoadNextScene(int) {
    advanceTray();
    // The total read at start plus 100, not read again.
    shell::writeInt(*this, keys::TotalCoins, Coins + kCoinsPerTray);
    if (auto* ads = ads::AdService::instance.get()) ads->ShowInterstitial();
}

void Scene_Manager::OnSkip() {
    if (auto* ads = ads::AdService::instance.get()) ads->ShowRewarded();
    advanceTray();
}

void Scene_Manager::OnRetry() {
    if (auto* ads = ads::AdService::instance.get()) ads->ShowInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

}  // namespace games::toys
