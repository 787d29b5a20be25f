/*
 * Runs the rope level's screens: which panel shows, which numbers the labels carry, and which
 * scene opens next. Progress lives in the stored settings. On the first frame start copies the
 * level numbers and the purse into fields, and the win writes the purse back. The end operations
 * switch the panels as a group, so one end panel replaces the other. Scene changes go by name
 * here, while Skip goes through the shared rope progress helpers.
 */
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
        .doc("the in-game panel")
        .field("levelfail", &GameUIRopUnroll::levelfail)
        .doc("the level fail panel")
        .field("levelcomplete", &GameUIRopUnroll::levelcomplete)
        .doc("the level complete panel")
        .field("slidepanel", &GameUIRopUnroll::slidepanel)
        .doc("the panel that slides in at the start")
        .field("levelNum", &GameUIRopUnroll::levelNum)
        .doc("label showing the level number (\"Score\")")
        .field("OBJECTNAME", &GameUIRopUnroll::OBJECTNAME)
        .doc("a caption the scenes carry (nothing reads it)")
        .field("LEVELPANEL", &GameUIRopUnroll::LEVELPANEL)
        .doc("a level panel the scenes carry (nothing reads it)")
        .field("NextLevelText", &GameUIRopUnroll::NextLevelText)
        .doc("label showing the next level number (\"NextLevel\")")
        .field("RC_num", &GameUIRopUnroll::RC_num)
        .doc("a level counter the scenes carry (nothing reads it)")
        .field("Level_Num", &GameUIRopUnroll::shownLevel)
        .doc("the level number shown to the player, \"Score\" on the first frame")
        .field("Next_LevelNo", &GameUIRopUnroll::shownNextLevel)
        .doc("the next level number shown, \"NextLevel\" on the first frame")
        .field("Coins", &GameUIRopUnroll::Coins)
        .unit("coins")
        .doc("the coin purse, \"TotalCoins\" on the first frame")
        .field("SkipButton", &GameUIRopUnroll::SkipButton)
        .doc("the Skip button")
        .field("retryButton", &GameUIRopUnroll::retryButton)
        .doc("the Retry button")
        .field("ROP", &GameUIRopUnroll::ROP)
        .doc("the level Skip moves to")
        .op("TapToPlay", &GameUIRopUnroll::TapToPlay)
        .doc("starts play from the tap-to-play panel")
        .op("OnSkip", &GameUIRopUnroll::OnSkip)
        .doc("opens the next level without the reward")
        .op("LevelCompleted", &GameUIRopUnroll::LevelCompleted)
        .doc("pays 100 coins and shows the complete panel in place of the others")
        .op("LevelFailed", &GameUIRopUnroll::LevelFailed)
        .doc("shows the fail panel in place of the others")
        .op("Restart", &GameUIRopUnroll::Restart)
        .doc("opens the level again")
        .op("Retry", &GameUIRopUnroll::Retry)
        .doc("opens the level again (the retry button)")
        .op("Next", &GameUIRopUnroll::Next)
        .doc(
            "opens the scene named by this scene's number plus one (after 40 comes 1); a scene whose name is not a number opens "
            "nothing")
        .op("ParticleEffect", &GameUIRopUnroll::ParticleEffect)
        .doc("does nothing; kept for the scenes' buttons")
        .op("PrivacyPolicy", &GameUIRopUnroll::PrivacyPolicy)
        .doc("does nothing; kept for the scenes' buttons");
}

namespace {
// Panels and buttons that the scene leaves unset are passed over, so the callers need no checks of
// their own.
void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}
void show(const engine::Handle<engine::Text>& label, int value) {
    if (engine::Text* text = label.get()) text->setText(std::to_string(value));
}
}  // namespace

// The newest screen always takes the handle, so after a scene change callers reach the one of the
// new scene.
void GameUIRopUnroll::awake() { instance = this; }

void GameUIRopUnroll::start() {
    namespace keys = shell::keys;
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    shownNextLevel = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    show(levelNum, shownLevel);
    show(NextLevelText, shownNextLevel);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    // TapToPlay stores 1 under this key, so once the player has tapped, later levels open the
    // in-game panel directly.
    if (shell::readInt(*this, keys::once, 0) == 1) TapToPlay();
}

void GameUIRopUnroll::TapToPlay() {
    setActive(ingame, true);
    shell::writeInt(*this, shell::keys::once, 1);
}

// The next level opens right after the advert is requested; no result of the advert is used here.
// With no stored level number the default of 1 makes this open level 2. The label numbers are
// advanced after the level has been opened.
void GameUIRopUnroll::OnSkip() {
    namespace keys = shell::keys;
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowRewarded();
    ROP = openRopeLevel(*this, shell::readInt(*this, keys::ROPnumber, 1) + 1);
    advanceLevelLabels(*this, shownLevel, shownNextLevel);
}

// Adds to the purse that start loaded, so it must run after start, and each call pays again. A
// purse of 250 becomes 350 and is stored at once.
void GameUIRopUnroll::LevelCompleted() {
    Coins += kWinCoins;
    shell::writeInt(*this, shell::keys::TotalCoins, Coins);
    engine::logError(Coins);
    // The panel's label reads the stored value back, so the write above has to come first.
    if (LevelComplete* panel = LevelComplete::instance.get())
        show(panel->CoinsText, shell::readInt(*this, shell::keys::TotalCoins, 0));
    setActive(SkipButton, false);
    setActive(retryButton, false);
    setActive(levelcomplete, true);
    setActive(levelfail, false);
    setActive(ingame, false);
    invoke("ParticleEffect", 0.5f);
}

// Neither the purse nor the stored level numbers change here, so a retry begins from the same
// progress.
void GameUIRopUnroll::LevelFailed() {
    // The facade lives across scenes; without one there is simply no advert.
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    setActive(ingame, false);
    setActive(SkipButton, false);
    setActive(retryButton, false);
    setActive(levelcomplete, false);
    setActive(levelfail, true);
}

// Loading the active scene by its own name builds it anew, and the new screen's start reads its
// numbers from the settings again.
void GameUIRopUnroll::Restart() { engine().scenes().load(engine().scenes().activeName()); }

void GameUIRopUnroll::Retry() { engine().scenes().load(engine().scenes().activeName()); }

void GameUIRopUnroll::Next() {
    const std::string& name = engine().scenes().activeName();
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name has to be a number: "12" passes, while "12a" stops before its end and
    // "Level3" does not parse. The largest int is turned away because adding one to it would
    // overflow.
    if (error != std::errc() || end != name.data() + name.size() || name.empty() || number == std::numeric_limits<int>::max()) {
        engine::logInfo("GameUIRopUnroll.Next: scene '", name, "' is not numbered; nothing opens");
        return;
    }
    number += 1;
    // Scene "12" leads to "13", and "40" gives 41, which wraps to "1". The name is rebuilt from
    // the number, so leading zeros are lost: "07" leads to "8".
    if (number == kLastNumberedScene + 1) number = 1;
    engine().scenes().load(std::to_string(number));
}

}  // namespace games::rope
