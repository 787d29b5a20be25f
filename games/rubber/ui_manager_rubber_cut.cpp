/*
 * Drives the end of a rubber band level and the move to the next one. On the first frame start
 * copies the stored counter into RC_num and fills the labels; LevelCompleted or LevelFail then
 * swaps the in-game panel for a result panel, and Next, OnSkip, Restart or Home leaves the scene.
 * The level counter and the coins live in the settings store, which carries them from scene to
 * scene.
 */
#include "games/rubber/ui_manager_rubber_cut.h"

#include "ads/ad_service.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/game_settings.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::rubber {

namespace keys = shell::keys;

namespace {
// Unset handles are skipped in both forms of show, so a scene may leave out a panel or label.
void show(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}
void show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
ads::AdService* facade() { return ads::AdService::instance.get(); }
}  // namespace

void UIManager_RubberCut::bind(engine::ClassBinder<UIManager_RubberCut>& b) {
    b.field("ingame", &UIManager_RubberCut::ingame)
        .doc("the in-game panel")
        .field("levelcomplete", &UIManager_RubberCut::levelcomplete)
        .doc("the level complete panel")
        .field("levelfail", &UIManager_RubberCut::levelfail)
        .doc("the level fail panel")
        .field("specialLevel_Number", &UIManager_RubberCut::specialLevel_Number)
        .doc("the number shown on special levels")
        .field("PrivacyPolicy", &UIManager_RubberCut::PrivacyPolicy)
        .doc("the privacy-policy button")
        .field("levelnumbertext", &UIManager_RubberCut::levelnumbertext)
        .doc("label showing the level number (\"Score\")")
        .field("NextLevelText", &UIManager_RubberCut::NextLevelText)
        .doc("label showing the next level number (\"NextLevel\")")
        .field("levelfailLvlNumTxt", &UIManager_RubberCut::levelfailLvlNumTxt)
        .doc("label showing the level number on the fail panel")
        .field("tray_num", &UIManager_RubberCut::tray_num)
        .doc("a tray counter the scenes carry (nothing reads it)")
        .field("WinText", &UIManager_RubberCut::WinText)
        .doc("label showing the coins won")
        .field("FailText", &UIManager_RubberCut::FailText)
        .doc("label showing the coin total on a loss")
        .field("DoubleReward", &UIManager_RubberCut::DoubleReward)
        .doc("the double-reward button")
        .field("RC_num", &UIManager_RubberCut::RC_num)
        .doc("the rubber band level counter, a copy of \"RCnumber\"");
    b.op("LevelCompleted", &UIManager_RubberCut::LevelCompleted)
        .doc("pays the level's coins and shows the complete panel")
        .op("LevelFail", &UIManager_RubberCut::LevelFail)
        .doc("shows the fail panel")
        .op("Next", &UIManager_RubberCut::Next)
        .doc("opens the next level (\"RC\" and the level number)")
        .op("Restart", &UIManager_RubberCut::Restart)
        .doc("opens the level again")
        .op("Home", &UIManager_RubberCut::Home)
        .doc("goes back to the main menu")
        .op("PP", &UIManager_RubberCut::PP)
        .doc("opens the privacy-policy page in the browser")
        .op("OnSkip", &UIManager_RubberCut::OnSkip)
        .doc("opens the next level without the reward")
        .op("Adss", &UIManager_RubberCut::Adss)
        .doc("asks for the double-reward advert, which pays the coins once more when watched to the end");
}

int UIManager_RubberCut::stored(const char* key, int defaultValue) const { return shell::readInt(*this, key, defaultValue); }

void UIManager_RubberCut::awake() { instance = this; }

void UIManager_RubberCut::start() {
    RC_num = stored(keys::RubberCut.counterKey, 1);
    const std::string score = std::to_string(stored(keys::Score, keys::ScoreFirst));
    show(levelnumbertext, score);
    show(NextLevelText, std::to_string(stored(keys::NextLevel, keys::NextLevelFirst)));
    show(levelfailLvlNumTxt, "Level - " + score);
    // A match anywhere in the name counts, so the "SLN", "SLMS" and "SLB" scenes that
    // LevelManager_RubberCut tells apart all hide the ordinary number.
    if (engine().scenes().activeName().find(kSpecialMark) != std::string::npos) {
        if (levelnumbertext) levelnumbertext->gameObject().setActive(false);
        show(specialLevel_Number, true);
    }
    const std::string coins = std::to_string(stored(keys::TotalCoins, 0));
    show(WinText, coins);
    show(FailText, coins);
    if (ads::AdService* ads = facade()) ads->HideBanner();
}

// Reads the total again every frame, so coins stored by other code while the panel is open appear
// without a callback. FailText is not refreshed and keeps the total from the first frame.
void UIManager_RubberCut::update() { show(WinText, std::to_string(stored(keys::TotalCoins, 0))); }

// Each call pays kWinCoins again, so a win must lead here once. A stored total of 250 becomes 350.
void UIManager_RubberCut::LevelCompleted() {
    if (ads::AdService* ads = facade()) ads->ShowInterstitial();
    // Added to the total as stored now, not to a copy taken when the level opened.
    const int total = stored(keys::TotalCoins, 0) + kWinCoins;
    shell::writeInt(*this, keys::TotalCoins, total);
    show(WinText, std::to_string(total));
    show(ingame, false);
    show(levelcomplete, true);
}

void UIManager_RubberCut::LevelFail() {
    if (ads::AdService* ads = facade()) ads->ShowInterstitial();
    show(ingame, false);
    show(levelfail, true);
}

// Wraps round after the last level. The test reads the counter still stored for the level being
// left, before the new one is written: with 5 as the last level, a stored 3 gives RC_num 4 and
// scene RC4, while a stored 5 takes RC_num to 6, then back to 1, and opens RC1. With nothing
// stored, the default 0 does not match the last level and the increment stands.
void UIManager_RubberCut::Next() {
    ++RC_num;
    if (stored(keys::RubberCut.counterKey, 0) == keys::RubberCut.lastLevel) RC_num = 1;
    shell::writeInt(*this, keys::RubberCut.counterKey, RC_num);
    engine().scenes().load(keys::levelScene(keys::RubberCut, RC_num));
}

// Next follows at once, without waiting for the advert's outcome, and no coins are added here.
void UIManager_RubberCut::OnSkip() {
    if (ads::AdService* ads = facade()) ads->ShowRewarded();
    Next();
}

void UIManager_RubberCut::Restart() {
    engine().scenes().load(engine().scenes().activeIndex());
    if (ads::AdService* ads = facade()) ads->ShowInterstitial();
}

void UIManager_RubberCut::Home() {
    if (ads::AdService* ads = facade()) ads->ShowInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

void UIManager_RubberCut::PP() {
    std::string error;
    const std::string url = shell::GameSettings::load(engine().assets(), error).text(shell::GameSettings::kPrivacyPolicyUrl);
    auto* browser = service<engine::Browser>();
    // An empty address and a missing browser service end in the same warning, which also carries
    // the error text from load if there is one.
    if (url.empty() || !browser) {
        engine::logWarning("UIManager_RubberCut.PP: no privacy page to open", error.empty() ? "" : " (" + error + ")");
        return;
    }
    browser->openUrl(url);
}

void UIManager_RubberCut::Adss() {
    // The marker goes into the store before the advert is requested, so it is in place however
    // soon the advert ends.
    if (engine::SettingsStore* store = shell::settingsStore(*this)) store->SetString(keys::Rewarded, keys::RewardedDouble);
    if (ads::AdService* ads = facade()) ads->ShowRewardedPaying(kWinCoins);
    // Nothing here turns the button back on, so it serves one request per opened level.
    if (DoubleReward) DoubleReward->interactable = false;
}

}  // namespace games::rubber
