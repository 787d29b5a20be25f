/*
 * Moves the stored progress on when a level is won and opens whatever the player picks next.
 * Opening the panel copies the counters into members and advances "level" and the advert counter.
 * In this class "SCnumber", "Score" and "NextLevel" change only through Next and skip, so Retry
 * and Home leave them as they were. The members keep the values from the opening until a button
 * changes them, while the coin label is read from the store every frame.
 */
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
    b.field("mytag", &LevelCompletesoapcutting::mytag).doc("the image for the praise word (nothing sets a picture on it)");
    b.field("mysmiley", &LevelCompletesoapcutting::mysmiley).doc("the image for the smiley (nothing sets a picture on it)");
    b.field("tags", &LevelCompletesoapcutting::tags).doc("praise words the scenes carry (nothing reads them)");
    b.field("smileys", &LevelCompletesoapcutting::smileys).doc("smileys the scenes carry (nothing reads them)");
    b.field("SC_num", &LevelCompletesoapcutting::SC_num).doc("the soap level counter, \"SCnumber\" when the panel opened");
    b.field("Level_Num", &LevelCompletesoapcutting::shownLevel).doc("the level number shown, a copy of \"Score\"");
    b.field("Next_LevelNo", &LevelCompletesoapcutting::shownNextLevel)
        .doc("the next level number shown, a copy of \"NextLevel\"");
    b.field("Coins", &LevelCompletesoapcutting::Coins).unit("coins").doc("\"TotalCoins\" when the panel opened");
    b.field("winCoinText", &LevelCompletesoapcutting::winCoinText).doc("label showing the coins won");
    b.field("DoubleReward", &LevelCompletesoapcutting::DoubleReward).doc("the double-reward button");
    b.field("level", &LevelCompletesoapcutting::level).doc("a level value the scenes carry (nothing reads it)");
    b.op("Next", &LevelCompletesoapcutting::Next).doc("opens \"LoadingScene\", which leads to the next level");
    b.op("skip", &LevelCompletesoapcutting::skip).doc("opens the next level without the reward");
    b.op("Adss", &LevelCompletesoapcutting::Adss)
        .doc("asks for the double-reward advert, which pays the coins once more when watched to the end");
    b.op("Retry", &LevelCompletesoapcutting::Retry).doc("opens the level again");
    b.op("Home", &LevelCompletesoapcutting::Home).doc("goes back to the main menu");
    b.op("DelayScene", &LevelCompletesoapcutting::DelayScene).doc("opens the next scene after a short wait");
    b.op("AdsComplete", &LevelCompletesoapcutting::AdsComplete).doc("counts a completed level towards the advert cycle");
}

void LevelCompletesoapcutting::awake() { instance = this; }

void LevelCompletesoapcutting::onEnable() {
    namespace keys = shell::keys;
    SC_num = shell::readInt(*this, keys::SCnumber, 1);
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    shownNextLevel = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    showCoins();

    const int storedLevel = shell::readInt(*this, keys::level, 0);
    // The stored value runs from 1 to 15: nothing stored gives 1, 14 gives 15, and 15 goes back to
    // 1. This happens each time the panel is enabled, so hiding and showing it again counts as
    // another level.
    shell::writeInt(*this, keys::level, storedLevel < kLastLevelNumber ? storedLevel + 1 : 1);

    if (ads::AdService* ad = ads::AdService::instance.get()) ad->HideBanner();
    if (AudioManagersoapcutting* audio = AudioManagersoapcutting::instance.get()) audio->LevelComplete();
    AdsComplete();
}

// The coin label follows the stored total, so a change made anywhere shows at once.
void LevelCompletesoapcutting::update() { showCoins(); }

// Reads the store, not the Coins member, which keeps the total from when the panel opened.
void LevelCompletesoapcutting::showCoins() {
    if (engine::Text* label = winCoinText.get())
        label->setText(std::to_string(shell::readInt(*this, shell::keys::TotalCoins, 0)));
}

// Next and skip both end up here, so the number in the store and the scene that is asked for
// agree.
void LevelCompletesoapcutting::openSoapLevel(int number) {
    shell::writeInt(*this, shell::keys::SCnumber, number);
    engine().scenes().load(shell::keys::levelScene(shell::keys::SoapCutting, number));
}

void LevelCompletesoapcutting::Next() {
    namespace keys = shell::keys;
    SC_num += 1;
    // The wrap is decided by the stored number, which openSoapLevel hasn't overwritten yet: after
    // the last soap level the store still holds that level, and the next one is 1.
    if (shell::readInt(*this, keys::SCnumber, 0) == kLastSoapLevel) SC_num = 1;
    // The scene opens after this frame, so the labels below are stored before it starts.
    openSoapLevel(SC_num);
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst) + 1;
    shell::writeInt(*this, keys::Score, shownLevel);
    // This counts up from the copy taken at opening, whereas "Score" is read again from the store
    // just above.
    shownNextLevel += 1;
    shell::writeInt(*this, keys::NextLevel, shownNextLevel);
}

void LevelCompletesoapcutting::skip() {
    namespace keys = shell::keys;
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewarded();
    const int stored = shell::readInt(*this, keys::SCnumber, 1);
    // The stored number is tested before anything is added, so the last soap level leads to 1 and
    // any other number to the one after it.
    SC_num = stored == kLastSoapLevel ? 1 : stored + 1;
    openSoapLevel(SC_num);
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst) + 1;
    shell::writeInt(*this, keys::Score, shownLevel);
    shownNextLevel = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst) + 1;
    shell::writeInt(*this, keys::NextLevel, shownNextLevel);
}

void LevelCompletesoapcutting::Adss() {
    engine::Button* button = DoubleReward.get();
    if (button && !button->interactable) return;  // the reward is asked for once per panel
    if (engine::SettingsStore* store = shell::settingsStore(*this))
        store->SetString(shell::keys::Rewarded, shell::keys::RewardedDouble);
    // No coins are added here: the service is given the amount, 100, and the label follows the
    // stored total through update.
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewardedPaying(GameUIsoapcutting::kWinCoins);
    // From here the check at the top turns further taps away; nothing in this class switches the
    // button back on.
    if (button) button->interactable = false;
}

void LevelCompletesoapcutting::Retry() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    // Loading the active scene's own index starts the same level again. "level" and the advert
    // counter keep the step they made when the panel opened.
    engine().scenes().load(engine().scenes().activeIndex());
}

void LevelCompletesoapcutting::Home() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

void LevelCompletesoapcutting::DelayScene() { engine().scenes().load(shell::scenes::IdleSpiro); }

void LevelCompletesoapcutting::AdsComplete() {
    const std::string key = shell::keys::LevelCompleteads;
    // The stored count runs from 0 to 5: the sixth call turns 5 into 6, which meets the limit and
    // is put back to 0.
    shell::writeInt(*this, key, shell::readInt(*this, key, 0) + 1);
    if (shell::readInt(*this, key, 0) >= kCompleteAdsWrap) shell::writeInt(*this, key, 0);
}

}  // namespace games::soap
