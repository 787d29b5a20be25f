#include "games/rope/game_ui.h"

#include <charconv>
#include <limits>
#include <string>

#include "ads/ad_service.h"
#include "games/rope/level_complete.h"
#include "games/rope/rope_progress.h"
#include "platform/core/log.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::rope {

engine::Handle<GameUIRopUnroll> GameUIRopUnroll::instance;

void GameUIRopUnroll::bind(engine::ClassBinder<GameUIRopUnroll>& b) {
    b.field("ingame", &GameUIRopUnroll::ingame)
        .field("levelfail", &GameUIRopUnroll::levelfail)
        .field("levelcomplete", &GameUIRopUnroll::levelcomplete)
        .field("slidepanel", &GameUIRopUnroll::slidepanel)
        .field("levelNum", &GameUIRopUnroll::levelNum)
        .field("OBJECTNAME", &GameUIRopUnroll::OBJECTNAME)
        .field("LEVELPANEL", &GameUIRopUnroll::LEVELPANEL)
        .field("NextLevelText", &GameUIRopUnroll::NextLevelText)
        .field("RC_num", &GameUIRopUnroll::RC_num)
        .field("Level_Num", &GameUIRopUnroll::Level_Num)
        .field("Next_LevelNo", &GameUIRopUnroll::Next_LevelNo)
        .field("Coins", &GameUIRopUnroll::Coins)
        .field("SkipButton", &GameUIRopUnroll::SkipButton)
        .field("retryButton", &GameUIRopUnroll::retryButton)
        .field("ROP", &GameUIRopUnroll::ROP)
        .op("TapToPlay", &GameUIRopUnroll::TapToPlay)
        .op("OnSkip", &GameUIRopUnroll::OnSkip)
        .op("LevelCompleted", &GameUIRopUnroll::LevelCompleted)
        .op("LevelFailed", &GameUIRopUnroll::LevelFailed)
        .op("Restart", &GameUIRopUnroll::Restart)
        .op("Retry", &GameUIRopUnroll::Retry)
        .op("Next", &GameUIRopUnroll::Next)
        .op("ParticleEffect", &GameUIRopUnroll::ParticleEffect)
        .op("PrivacyPolicy", &GameUIRopUnroll::PrivacyPolicy);
}

namespace {
void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}
void show(const engine::Handle<engine::Text>& label, int value) {
    if (engine::Text* text = label.get()) text->setText(std::to_string(value));
}
}  // namespace

void GameUIRopUnroll::awake() { instance = this; }

void GameUIRopUnroll::start() {
    namespace keys = shell::keys;
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    Next_LevelNo = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    show(levelNum, Level_Num);
    show(NextLevelText, Next_LevelNo);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    if (shell::readInt(*this, keys::once, 0) == 1) TapToPlay();
}

void GameUIRopUnroll::TapToPlay() {
    setActive(ingame, true);
    shell::writeInt(*this, shell::keys::once, 1);
}

void GameUIRopUnroll::OnSkip() {
    namespace keys = shell::keys;
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewarded();
    ROP = openRopeLevel(*this, shell::readInt(*this, keys::ROPnumber, 1) + 1);
    advanceLevelLabels(*this, Level_Num, Next_LevelNo);
}

void GameUIRopUnroll::LevelCompleted() {
    Coins += kWinCoins;
    shell::writeInt(*this, shell::keys::TotalCoins, Coins);
    engine::logError(Coins);
    if (LevelComplete* panel = LevelComplete::instance.get()) show(panel->CoinsText, shell::readInt(*this, shell::keys::TotalCoins, 0));
    setActive(SkipButton, false);
    setActive(retryButton, false);
    setActive(levelcomplete, true);
    setActive(levelfail, false);
    setActive(ingame, false);
    invoke("ParticleEffect", 0.5f);
}

void GameUIRopUnroll::LevelFailed() {
    // The facade lives across scenes; without one there is simply no advert.
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    setActive(ingame, false);
    setActive(SkipButton, false);
    setActive(retryButton, false);
    setActive(levelcomplete, false);
    setActive(levelfail, true);
}

void GameUIRopUnroll::Restart() { engine().scenes().load(engine().scenes().activeName()); }

void GameUIRopUnroll::Retry() { engine().scenes().load(engine().scenes().activeName()); }

void GameUIRopUnroll::Next() {
    const std::string& name = engine().scenes().activeName();
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size() || name.empty() || number == std::numeric_limits<int>::max()) {
        engine::logInfo("GameUIRopUnroll.Next: scene '", name, "' is not numbered; nothing opens");
        return;
    }
    number += 1;
    if (number == kLastNumberedScene + 1) number = 1;
    engine().scenes().load(std::to_string(number));
}

}  // namespace games::rope
