/*
 * Runs the soap level's screen, from the first tap to a win or a loss and on to the next scene.
 * Coins is read from the store in start, then raised and written back by LevelCompleted, so start
 * must have run before a win. The two result methods each set all three panels, so the outcome
 * does not depend on which were showing before.
 */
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
    b.field("ingame", &GameUIsoapcutting::ingame).doc("the in-game panel, carrying InGamesoapcutting");
    b.field("levelfail", &GameUIsoapcutting::levelfail).doc("the level fail panel, carrying LevelFailsoapcutting");
    b.field("levelcomplete", &GameUIsoapcutting::levelcomplete)
        .doc("the level complete panel, carrying LevelCompletesoapcutting");
    b.field("Coins", &GameUIsoapcutting::Coins).unit("coins").doc("\"TotalCoins\" at the first frame, plus the reward once paid");
    b.op("TapToPlay", &GameUIsoapcutting::TapToPlay).doc("starts play from the tap-to-play panel");
    b.op("LevelCompleted", &GameUIsoapcutting::LevelCompleted)
        .doc("the win: an interstitial, 100 coins and the level-complete panel");
    b.op("LevelFailed", &GameUIsoapcutting::LevelFailed).doc("shows the fail panel");
    b.op("Restart", &GameUIsoapcutting::Restart).doc("opens the level again");
    b.op("Retry", &GameUIsoapcutting::Retry).doc("opens the level again (the retry button)");
    b.op("Next", &GameUIsoapcutting::Next).doc("opens \"LoadingScene\", which leads to the next level");
    b.op("PrivacyPolicy", &GameUIsoapcutting::PrivacyPolicy).doc("opens the privacy-policy page in the browser");
}

namespace {
void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}
}  // namespace

void GameUIsoapcutting::awake() {
    instance = this;
    // The rate is set on the engine's own clock, so it reaches beyond this screen.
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
    // A total of 250 read on the first frame becomes 350, and it is stored before the panels are
    // touched, so a missing panel does not cost the player the reward.
    Coins += kWinCoins;
    shell::writeInt(*this, shell::keys::TotalCoins, Coins);
    setActive(levelcomplete, true);
    setActive(levelfail, false);
    setActive(ingame, false);
    // The label shows the total read back from the store rather than Coins, so it displays what
    // was saved. Without the panel component or its label, only the text is left out.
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

// Same action as Restart under a name of its own, so each button can be bound separately.
void GameUIsoapcutting::Retry() { engine().scenes().load(engine().scenes().activeName()); }

// No counter is advanced here; finding the next level is left to the loading scene.
void GameUIsoapcutting::Next() { engine().scenes().load(shell::scenes::LoadingScene); }

void GameUIsoapcutting::PrivacyPolicy() { openPrivacyPage(*this, kLevelPrivacySetting); }

}  // namespace games::soap
