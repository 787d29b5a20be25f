#include "games/soap/level_complete_panel.h"

#include <string>

#include "ads/ad_service.h"
#include "games/soap/audio_manager.h"
#include "games/soap/game_ui.h"
#include "platform/services/settings_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::soap {

engine::Handle<LevelCompletesoapcutting> LevelCompletesoapcutting::instance;

void LevelCompletesoapcutting::bind(engine::ClassBinder<LevelCompletesoapcutting>& b) {
    b.field("mytag", &LevelCompletesoapcutting::mytag);
    b.field("mysmiley", &LevelCompletesoapcutting::mysmiley);
    b.field("tags", &LevelCompletesoapcutting::tags);
    b.field("smileys", &LevelCompletesoapcutting::smileys);
    b.field("SC_num", &LevelCompletesoapcutting::SC_num);
    b.field("Level_Num", &LevelCompletesoapcutting::Level_Num);
    b.field("Next_LevelNo", &LevelCompletesoapcutting::Next_LevelNo);
    b.field("Coins", &LevelCompletesoapcutting::Coins);
    b.field("winCoinText", &LevelCompletesoapcutting::winCoinText);
    b.field("DoubleReward", &LevelCompletesoapcutting::DoubleReward);
    b.field("level", &LevelCompletesoapcutting::level);
    b.op("Next", &LevelCompletesoapcutting::Next);
    b.op("skip", &LevelCompletesoapcutting::skip);
    b.op("Adss", &LevelCompletesoapcutting::Adss);
    b.op("Retry", &LevelCompletesoapcutting::Retry);
    b.op("Home", &LevelCompletesoapcutting::Home);
    b.op("DelayScene", &LevelCompletesoapcutting::DelayScene);
    b.op("AdsComplete", &LevelCompletesoapcutting::AdsComplete);
}

void LevelCompletesoapcutting::awake() { instance = this; }

void LevelCompletesoapcutting::onEnable() {
    namespace keys = shell::keys;
    SC_num = shell::readInt(*this, keys::SCnumber, 1);
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    Next_LevelNo = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    showCoins();

    const int storedLevel = shell::readInt(*this, keys::level, 0);
    shell::writeInt(*this, keys::level, storedLevel < kLastLevelNumber ? storedLevel + 1 : 1);

    if (ads::AdService* ad = ads::AdService::instance.get()) ad->HideBanner();
    if (AudioManagersoapcutting* audio = AudioManagersoapcutting::instance.get()) audio->LevelComplete();
    AdsComplete();
}

// The coin label follows the stored total, so a change made anywhere shows at once.
void LevelCompletesoapcutting::update() { showCoins(); }

void LevelCompletesoapcutting::showCoins() {
    if (engine::Text* label = winCoinText.get())
        label->setText(std::to_string(shell::readInt(*this, shell::keys::TotalCoins, 0)));
}

void LevelCompletesoapcutting::openSoapLevel(int number) {
    shell::writeInt(*this, shell::keys::SCnumber, number);
    engine().scenes().load(shell::keys::levelScene(shell::keys::SoapCutting, number));
}

void LevelCompletesoapcutting::Next() {
    namespace keys = shell::keys;
    SC_num += 1;
    if (shell::readInt(*this, keys::SCnumber, 0) == kLastSoapLevel) SC_num = 1;
    // The scene opens after this frame, so the labels below are stored before it starts.
    openSoapLevel(SC_num);
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst) + 1;
    shell::writeInt(*this, keys::Score, Level_Num);
    Next_LevelNo += 1;
    shell::writeInt(*this, keys::NextLevel, Next_LevelNo);
}

void LevelCompletesoapcutting::skip() {
    namespace keys = shell::keys;
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewarded();
    const int stored = shell::readInt(*this, keys::SCnumber, 1);
    SC_num = stored == kLastSoapLevel ? 1 : stored + 1;
    openSoapLevel(SC_num);
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst) + 1;
    shell::writeInt(*this, keys::Score, Level_Num);
    Next_LevelNo = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst) + 1;
    shell::writeInt(*this, keys::NextLevel, Next_LevelNo);
}

void LevelCompletesoapcutting::Adss() {
    engine::Button* button = DoubleReward.get();
    if (button && !button->interactable) return;  // the reward is asked for once per panel
    if (engine::SettingsStore* store = shell::settingsStore(*this))
        store->SetString(shell::keys::Rewarded, shell::keys::RewardedDouble);
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewardedPaying(GameUIsoapcutting::kWinCoins);
    if (button) button->interactable = false;
}

void LevelCompletesoapcutting::Retry() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    engine().scenes().load(engine().scenes().activeIndex());
}

void LevelCompletesoapcutting::Home() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

void LevelCompletesoapcutting::DelayScene() { engine().scenes().load(shell::scenes::IdleSpiro); }

void LevelCompletesoapcutting::AdsComplete() {
    const std::string key = shell::keys::LevelCompleteads;
    shell::writeInt(*this, key, shell::readInt(*this, key, 0) + 1);
    if (shell::readInt(*this, key, 0) >= kCompleteAdsWrap) shell::writeInt(*this, key, 0);
}

}  // namespace games::soap
