#include "games/soap/game_ui.h"

#include <string>

#include "ads/ad_service.h"
#include "games/soap/level_complete_panel.h"
#include "games/soap/privacy_page.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::soap {

engine::Handle<GameUIsoapcutting> GameUIsoapcutting::instance;

void GameUIsoapcutting::bind(engine::ClassBinder<GameUIsoapcutting>& b) {
    b.field("ingame", &GameUIsoapcutting::ingame);
    b.field("levelfail", &GameUIsoapcutting::levelfail);
    b.field("levelcomplete", &GameUIsoapcutting::levelcomplete);
    b.field("Coins", &GameUIsoapcutting::Coins);
    b.op("TapToPlay", &GameUIsoapcutting::TapToPlay);
    b.op("LevelCompleted", &GameUIsoapcutting::LevelCompleted);
    b.op("LevelFailed", &GameUIsoapcutting::LevelFailed);
    b.op("Restart", &GameUIsoapcutting::Restart);
    b.op("Retry", &GameUIsoapcutting::Retry);
    b.op("Next", &GameUIsoapcutting::Next);
    b.op("PrivacyPolicy", &GameUIsoapcutting::PrivacyPolicy);
}

namespace {
void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

void GameUIsoapcutting::awake() {
    instance = this;
    engine().time().targetFrameRate = kTargetFrameRate;
}

void GameUIsoapcutting::start() {
    Coins = shell::readInt(*this, shell::keys::TotalCoins, 0);
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowBanner();
}

void GameUIsoapcutting::TapToPlay() {
    setActive(ingame, true);
    shell::writeInt(*this, shell::keys::once, 1);
}

void GameUIsoapcutting::LevelCompleted() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    Coins += kWinCoins;
    shell::writeInt(*this, shell::keys::TotalCoins, Coins);
    setActive(levelcomplete, true);
    setActive(levelfail, false);
    setActive(ingame, false);
    if (LevelCompletesoapcutting* panel = LevelCompletesoapcutting::instance.get())
        if (engine::Text* label = panel->winCoinText.get())
            label->setText(std::to_string(shell::readInt(*this, shell::keys::TotalCoins, 0)));
}

void GameUIsoapcutting::LevelFailed() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    setActive(levelcomplete, false);
    setActive(levelfail, true);
    setActive(ingame, false);
}

void GameUIsoapcutting::Restart() { engine().scenes().load(engine().scenes().activeName()); }

void GameUIsoapcutting::Retry() { engine().scenes().load(engine().scenes().activeName()); }

void GameUIsoapcutting::Next() { engine().scenes().load(shell::scenes::LoadingScene); }

void GameUIsoapcutting::PrivacyPolicy() { openPrivacyPage(*this, kLevelPrivacySetting); }

}  // namespace games::soap
