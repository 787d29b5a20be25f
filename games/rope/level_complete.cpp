/*
 * Runs the panel shown after a won rope level. Starting it copies the stored counters into
 * members, picks random decorations and hides the banner; from then on each frame redraws the coin
 * label from the store. The Next handler advances those copies and writes them back, so it depends
 * on start having run first. The double-reward and advert-cycle handlers touch only their own keys
 * and the button.
 */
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

// Level_Num and Next_LevelNo are bound to shownLevel and shownNextLevel, so the strings, not the
// member names, are what data naming these fields must match.
void LevelComplete::bind(engine::ClassBinder<LevelComplete>& b) {
    b.field("mytag", &LevelComplete::mytag)
        .doc("the image showing the praise word")
        .field("smileytag", &LevelComplete::smileytag)
        .doc("the image showing the smiley")
        .field("tags", &LevelComplete::tags)
        .doc("praise words to choose from")
        .field("smileytags", &LevelComplete::smileytags)
        .doc("smileys to choose from")
        .field("scenenum", &LevelComplete::scenenum)
        .doc("\"Levelnum\" when the panel started")
        .field("Level_Num", &LevelComplete::shownLevel)
        .doc("the level number shown, \"Score\" when the panel started")
        .field("Next_LevelNo", &LevelComplete::shownNextLevel)
        .doc("the next level number shown, \"NextLevel\" when the panel started")
        .field("Coins", &LevelComplete::Coins)
        .unit("coins")
        .doc("\"TotalCoins\" when the panel started")
        .field("ROP", &LevelComplete::ROP)
        .doc("the rope level counter, from \"ROPnumber\"")
        .field("CoinsText", &LevelComplete::CoinsText)
        .doc("label showing the coin total")
        .field("DoubleReward", &LevelComplete::DoubleReward)
        .doc("the double-reward button")
        .op("nexxxt", &LevelComplete::nexxxt)
        .doc("opens the next rope level and advances the shown level numbers")
        .op("Adss", &LevelComplete::Adss)
        .doc("double reward: stores \"Rewarded\" = \"Double\", asks for a rewarded advert and disables the button; no coins")
        .op("AdsComplete", &LevelComplete::AdsComplete)
        .doc("counts a completed level towards the advert cycle (\"LevelCompleteads\")");
}

namespace {
// A sprite drawn at random, shown at its own size.
void decorate(engine::Engine& engine, const engine::Handle<engine::UiImage>& image,
              const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    engine::UiImage* target = image.get();
    // An empty list has no valid index to draw, so the image then keeps the picture it already
    // had.
    if (!target || sprites.empty()) return;
    // The index must stay below the size, so this relies on range leaving out its upper bound:
    // three sprites give 0, 1 or 2.
    target->sprite = sprites[static_cast<size_t>(engine.random().range(0, static_cast<int>(sprites.size())))];
    // Must follow the sprite change, because the native size is taken from the sprite now shown.
    target->setNativeSize();
}
}  // namespace

void LevelComplete::awake() { instance = this; }

void LevelComplete::start() {
    namespace keys = shell::keys;
    // Defaults to level 1 when nothing is stored, so the first Next asks for level 2.
    ROP = shell::readInt(*this, keys::ROPnumber, 1);
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    shownNextLevel = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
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
    // Reads the store rather than Coins, which keeps the total from when the panel started.
    if (engine::Text* label = CoinsText.get()) label->setText(std::to_string(shell::readInt(*this, shell::keys::TotalCoins, 0)));
}

void LevelComplete::nexxxt() {
    // The candidate is one past the copy in ROP, but a stored 5 wraps: ROP 5 offers 6 and gets 1
    // back. Keeping the returned value holds ROP equal to what was stored.
    ROP = openRopeLevel(*this, ROP + 1);
    // The labels do not wrap with the level: Score 5 and NextLevel 6 become 6 and 7 while ROP
    // returns to 1.
    advanceLevelLabels(*this, shownLevel, shownNextLevel);
}

void LevelComplete::Adss() {
    if (engine::SettingsStore* store = shell::settingsStore(*this))
        store->SetString(shell::keys::Rewarded, shell::keys::RewardedDouble);
    // The facade lives across scenes; without one there is simply no advert.
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewardedPaying(kWinCoins);
    // Disabled whether or not an advert service was found, so one panel gives one request through
    // this button.
    if (engine::Button* button = DoubleReward.get()) button->interactable = false;
}

void LevelComplete::AdsComplete() {
    const std::string key = shell::keys::LevelCompleteads;
    shell::writeInt(*this, key, shell::readInt(*this, key, 0) + 1);
    // Reads back the value just written. A stored 2 becomes 3 and is reset to 0, so the counter
    // rests at 0, 1 or 2 between calls.
    if (shell::readInt(*this, key, 0) >= kAdsCycle) shell::writeInt(*this, key, 0);
}

}  // namespace games::rope
