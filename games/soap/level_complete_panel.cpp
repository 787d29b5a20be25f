#include "games/soap/level_complete_panel.h"

#include <string>

#include "ads/ad_service.h"
#include "games/soap/audio_manager.h"
#include "games/soap/stored_keys.h"
#include "shell/keys.h"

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
    SC_num = readInt(*this, keys::SCnumber, 1);
    Level_Num = readInt(*this, keys::Score, 0);
    Next_LevelNo = readInt(*this, keys::NextLevel, 0);
    Coins = readInt(*this, keys::TotalCoins, 0);
    showCoins();

    const int storedLevel = readInt(*this, keys::level, 0);
    writeInt(*this, keys::level, storedLevel < kLastLevelNumber ? storedLevel + 1 : 1);

    if (ads::AdService* ad = ads::AdService::instance.get()) ad->HideBanner();
    if (AudioManagersoapcutting* audio = AudioManagersoapcutting::instance.get()) audio->LevelComplete();
    AdsComplete();
}

// The coin label follows the stored total, so a change made anywhere shows at once.
void LevelCompletesoapcutting::update() { showCoins(); }

void LevelCompletesoapcutting::showCoins() {
    if (engine::Text* label = winCoinText.get())
        label->setText(std::to_string(readInt(*this, shell::keys::TotalCoins, 0)));
}

void LevelCompletesoapcutting::openSoapLevel(int number) {
    writeInt(*this, shell::keys::SCnumber, number);
    engine().scenes().load("SC" + std::to_string(number));
}

void LevelCompletesoapcutting::Next() {
    namespace keys = shell::keys;
    SC_num += 1;
    if (readInt(*this, keys::SCnumber, 0) == kLastSoapLevel) SC_num = 1;
    // The scene opens after this frame, so the labels below are stored before it starts.
    openSoapLevel(SC_num);
    Level_Num = readInt(*this, keys::Score, 0) + 1;
    writeInt(*this, keys::Score, Level_Num);
    Next_LevelNo += 1;
    writeInt(*this, keys::NextLevel, Next_LevelNo);
}

void LevelCompletesoapcutting::skip() {
    namespace keys = shell::keys;
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewarded();
    const int stored = readInt(*this, keys::SCnumber, 1);
    SC_num = stored == kLastSoapLevel ? 1 : stored + 1;
    openSoapLevel(SC_num);
    Level_Num = readInt(*this, keys::Score, 0) + 1;
    writeInt(*this, keys::Score, Level_Num);
    Next_LevelNo = readInt(*this, keys::NextLevel, 0) + 1;
    writeInt(*this, keys::NextLevel, Next_LevelNo);
}

void LevelCompletesoapcutting::Adss() {
    engine::Button* button = DoubleReward.get();
    if (button && !button->interactable) return;  // the reward is asked for once per panel
    writeString(*this, shell::keys::Rewarded, "Double");
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewarded();
    if (button) button->interactable = false;
}

void LevelCompletesoapcutting::Retry() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    engine().scenes().load(engine().scenes().activeIndex());
}

void LevelCompletesoapcutting::Home() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    engine().scenes().load("MainMenu");
}

void LevelCompletesoapcutting::DelayScene() { engine().scenes().load("Idle Spiro"); }

void LevelCompletesoapcutting::AdsComplete() {
    const std::string& key = shell::keys::LevelCompleteads;
    writeInt(*this, key, readInt(*this, key, 0) + 1);
    if (readInt(*this, key, 0) >= kCompleteAdsWrap) writeInt(*this, key, 0);
}

}  // namespace games::soap
