#include "games/rope/level_complete.h"

#include <string>

#include "ads/ad_service.h"
#include "games/rope/rope_progress.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::rope {

engine::Handle<LevelComplete> LevelComplete::instance;

void LevelComplete::bind(engine::ClassBinder<LevelComplete>& b) {
    b.field("mytag", &LevelComplete::mytag)
        .field("smileytag", &LevelComplete::smileytag)
        .field("tags", &LevelComplete::tags)
        .field("smileytags", &LevelComplete::smileytags)
        .field("scenenum", &LevelComplete::scenenum)
        .field("Level_Num", &LevelComplete::Level_Num)
        .field("Next_LevelNo", &LevelComplete::Next_LevelNo)
        .field("Coins", &LevelComplete::Coins)
        .field("ROP", &LevelComplete::ROP)
        .field("CoinsText", &LevelComplete::CoinsText)
        .field("DoubleReward", &LevelComplete::DoubleReward)
        .op("nexxxt", &LevelComplete::nexxxt)
        .op("Adss", &LevelComplete::Adss)
        .op("AdsComplete", &LevelComplete::AdsComplete);
}

namespace {
// A sprite drawn at random, shown at its own size.
void decorate(engine::Engine& engine, const engine::Handle<engine::UiImage>& image,
              const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    engine::UiImage* target = image.get();
    if (!target || sprites.empty()) return;
    target->sprite = sprites[static_cast<size_t>(engine.random().range(0, static_cast<int>(sprites.size())))];
    target->setNativeSize();
}
}  // namespace

void LevelComplete::awake() { instance = this; }

void LevelComplete::start() {
    namespace keys = shell::keys;
    ROP = shell::readInt(*this, keys::ROPnumber, 1);
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    Next_LevelNo = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    engine::logError(Coins);
    scenenum = shell::readInt(*this, keys::Levelnum, 0);
    decorate(engine(), mytag, tags);
    decorate(engine(), smileytag, smileytags);
    showCoins();
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->HideBanner();
}

// The total follows the store, so the reward paid a moment after the panel opens shows at once.
void LevelComplete::update() { showCoins(); }

void LevelComplete::showCoins() {
    if (engine::Text* label = CoinsText.get())
        label->setText(std::to_string(shell::readInt(*this, shell::keys::TotalCoins, 0)));
}

void LevelComplete::nexxxt() {
    ROP = openRopeLevel(*this, ROP + 1);
    advanceLevelLabels(*this, Level_Num, Next_LevelNo);
}

void LevelComplete::Adss() {
    if (engine::SettingsStore* store = shell::settingsStore(*this))
        store->SetString(shell::keys::Rewarded, shell::keys::RewardedDouble);
    // The facade lives across scenes; without one there is simply no advert.
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewardedPaying(kWinCoins);
    if (engine::Button* button = DoubleReward.get()) button->interactable = false;
}

void LevelComplete::AdsComplete() {
    const std::string key = shell::keys::LevelCompleteads;
    shell::writeInt(*this, key, shell::readInt(*this, key, 0) + 1);
    if (shell::readInt(*this, key, 0) >= kAdsCycle) shell::writeInt(*this, key, 0);
}

}  // namespace games::rope
