/*
 * Runs a popcorn level from its first frame to its win or fail panel. start copies the stored
 * numbers into the fields and sets the instance through which ground reports fallen pieces. From
 * then on update moves the bar while startfill is set and looks for a full bar, which schedules
 * the complete panel one second later. A third fallen piece takes the other way: it opens the fail
 * panel and clears testlevelcomplete, so that a win still waiting is dropped. Popcornfallcount and
 * testlevelcomplete are what tie the two paths together.
 */
#include "games/popcorn/ingame_ui.h"

#include <string>

#include "games/popcorn/level_exits.h"
#include "games/popcorn/sound_manager.h"
#include "games/popcorn/spawner.h"
#include "games/popcorn/ticks.h"
#include "games/popcorn/vehicle.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/keys.h"

namespace games::popcorn {

engine::Handle<IngameUi> IngameUi::instance;

namespace {
void showNumber(const engine::Handle<engine::Text>& label, int value) {
    if (engine::Text* text = label.get()) text->setText(std::to_string(value));
}
void setShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}
}  // namespace

void IngameUi::bind(engine::ClassBinder<IngameUi>& b) {
    b.field("levelcompletepannel", &IngameUi::levelcompletepannel).doc("the level complete panel");
    b.field("levelfailpanel", &IngameUi::levelfailpanel).doc("the level fail panel");
    b.field("fillimage", &IngameUi::fillimage).unit("0 to 1").doc("the progress bar, a filled image");
    b.field("levelnumberText", &IngameUi::levelnumberText).doc("label showing the level number (\"Score\")");
    b.field("NextLevelText", &IngameUi::NextLevelText).doc("label showing the next level number (\"NextLevel\")");
    b.field("FallPopcorn", &IngameUi::FallPopcorn).doc("child i stands for the (i+1)th fallen piece; its first child is shown");
    b.field("Tick1", &IngameUi::Tick1).doc("the first of the three mark indicators");
    b.field("tick2", &IngameUi::tick2).doc("the second mark indicator");
    b.field("tick3", &IngameUi::tick3).doc("the third mark indicator");
    b.field("vehicletextImages", &IngameUi::vehicletextImages).doc("pictures for the vehicle's sign");
    b.field("vehicletextSprite", &IngameUi::vehicletextSprite).doc("the vehicle's sign (a sprite renderer)");
    b.field("tick", &IngameUi::tick).doc("a mark state the scenes carry (nothing reads it)");
    b.field("vehicle", &IngameUi::vehicle).doc("the vehicle, found on the first frame");
    b.field("bgs", &IngameUi::bgs).doc("background objects the scenes carry (nothing reads them)");
    b.field("levelcompleteparticle", &IngameUi::levelcompleteparticle).doc("the particles made at the win");
    b.field("mychar", &IngameUi::mychar).doc("a character the scenes carry (nothing reads it)");
    b.field("startfill", &IngameUi::startfill).doc("the progress bar is filling");
    b.field("j", &IngameUi::j).unit("0 to 1").doc("the bar's running target, never reset");
    b.field("once", &IngameUi::once).doc("1 until the win has been detected");
    b.field("testlevelcomplete", &IngameUi::testlevelcomplete).doc("a win is pending; a fail clears it");
    b.field("WinScoreText", &IngameUi::WinScoreText).doc("label showing the coins won");
    b.field("FailScoreText", &IngameUi::FailScoreText).doc("label showing the coin total on a loss");
    b.field("Coins", &IngameUi::Coins).unit("coins").doc("working copy of \"TotalCoins\"");
    b.field("Level_Num", &IngameUi::shownLevel).doc("the level number shown to the player, a copy of \"Score\"");
    b.field("Next_LevelNo", &IngameUi::shownNextLevel).doc("the next level number shown, a copy of \"NextLevel\"");
    b.field("HoldButton", &IngameUi::HoldButton).doc("the \"hold\" hint, hidden while pouring");
    b.field("DoubleReward", &IngameUi::DoubleReward).doc("the double-reward button");
    b.field("skipButton", &IngameUi::skipButton).doc("the Skip button");
    b.field("retryButton", &IngameUi::retryButton).doc("the Retry button");
    b.field("PC_num", &IngameUi::PC_num).doc("the popcorn level counter, a copy of \"PCnumber\"");
    b.field("ticks", &IngameUi::ticks).doc("marks found covered by the mark check");
    b.field("Popcornfallcount", &IngameUi::Popcornfallcount).doc("pieces that reached the ground");

    b.op("levelcomplete", &IngameUi::levelcomplete).doc("checks the marks: all three covered runs the test one second later");
    b.op("levelcompletetest", &IngameUi::levelcompletetest)
        .doc("starts the fill when every indicator shows, else stops it and empties the bar");
    b.op("fallpopcorn", &IngameUi::fallpopcorn)
        .doc("shows the indicator of the given number of fallen pieces; the third fails the level");
    // detectWin names this operation as a string in its invoke call, so a rename has to cover that
    // string too.
    b.op("levelpannelactive", &IngameUi::levelpannelactive).doc("shows the level complete panel");
    b.op("onNextButtonOPress", &IngameUi::onNextButtonOPress).doc("pays the level's coins and opens the next level");
    b.op("onSkipButton", &IngameUi::onSkipButton).doc("opens the next level without the reward");
    b.op("onretrybuttonpress", &IngameUi::onretrybuttonpress).doc("opens this level again");
    b.op("homebuttonpress", &IngameUi::homebuttonpress).doc("goes back to the main menu");
    b.op("Adss", &IngameUi::Adss)
        .doc("asks for the double-reward advert, which pays the coins once more when watched to the end");
}

void IngameUi::start() {
    const engine::SettingsStore* store = service<engine::SettingsStore>();
    // Without a settings store each read gives its fallback, so the level still opens, with the
    // first level's numbers and no coins.
    auto read = [store](const std::string& key, int fallback) { return store ? store->GetInt(key, fallback) : fallback; };
    shownLevel = read(shell::keys::Score, shell::keys::ScoreFirst);
    shownNextLevel = read(shell::keys::NextLevel, shell::keys::NextLevelFirst);
    Coins = read(shell::keys::TotalCoins, 0);

    // ground skips the count while this handle is empty.
    instance = this;
    testlevelcomplete = false;
    startfill = false;

    vehicle = engine().findObjectOfType<Vehicle>();
    if (!vehicletextImages.empty()) {
        // The pick is a valid index as long as range leaves out its upper bound. The check above
        // keeps an empty list from being indexed.
        const int pick = engine().random().range(0, static_cast<int>(vehicletextImages.size()));
        if (engine::GameObject* sign = vehicletextSprite.get())
            if (auto* renderer = sign->getComponent<engine::SpriteRenderer>())
                renderer->sprite = vehicletextImages[static_cast<size_t>(pick)];
    }

    showNumber(levelnumberText, read(shell::keys::Score, shell::keys::ScoreFirst));
    showNumber(NextLevelText, read(shell::keys::NextLevel, shell::keys::NextLevelFirst));
    showNumber(WinScoreText, read(shell::keys::TotalCoins, 0));
    showNumber(FailScoreText, read(shell::keys::TotalCoins, 0));

    PC_num = read(shell::keys::PCnumber, 1);
    requestBanner();
}

void IngameUi::update() {
    // Read from the store each frame, so a total changed by other code shows up without a call to
    // this class.
    if (const auto* store = service<engine::SettingsStore>()) showNumber(WinScoreText, store->GetInt(shell::keys::TotalCoins, 0));
    // The bar moves first, so a bar that fills in this frame is also detected in it.
    fillBar();
    detectWin();
}

void IngameUi::fillBar() {
    // From the third fall on the bar is no longer moved, so a lost level cannot fill it here.
    if (!startfill || Popcornfallcount >= kFallsToFail) return;
    // The target grows per frame, not per second: after 20 filling frames it is about 1, and it
    // goes on past 1. A bar following a fixed 1 would slow down and only creep toward it.
    j += kFillStep;
    engine::UiImage* bar = fillimage.get();
    if (!bar) return;
    // At 60 frames a second the factor is about 0.0167 x 0.1 = 0.00167, so a bar at 0.4 with j at
    // 5 gains about 0.0077 in this frame.
    bar->setFillAmount(engine::lerp(bar->fillAmount(), static_cast<float>(j), engine().time().deltaTime * kFillFollow));
}

// Turns a full bar into a win a single time: once drops to 0 at the end, so a bar that stays full
// does not make the particles or schedule the panel again. The exact test against 1 relies on the
// fill amount stopping at 1 when the target goes past it.
void IngameUi::detectWin() {
    const engine::UiImage* bar = fillimage.get();
    if (!bar || bar->fillAmount() != 1.0f || once != 1) return;
    if (levelcompleteparticle) engine::instantiate(engine(), levelcompleteparticle);
    if (Vehicle* v = vehicle.get()) v->Myendvehicleanim();
    // Skipped only when both panels are up. The flag stays true through the one-second wait unless
    // a third fall clears it.
    if (!showing(levelfailpanel) || !showing(levelcompletepannel)) {
        invoke("levelpannelactive", 1.0f);
        testlevelcomplete = true;
    }
    once = 0;
}

// Pays the coins and shows the win unless the level was lost during the wait. If a third piece
// falls 0.5 s after the bar filled, fallpopcorn opens the fail panel and clears testlevelcomplete,
// and this call returns before a coin is added.
void IngameUi::levelpannelactive() {
    if (showing(levelfailpanel) && (showing(levelcompletepannel) || !testlevelcomplete)) return;
    if (auto* store = service<engine::SettingsStore>()) {
        // Adds to the working copy and writes it back, so 250 becomes 350. Without a store no
        // coins are counted, yet the panel still opens.
        Coins += kCoinsPerWin;
        store->SetInt(shell::keys::TotalCoins, Coins);
        showNumber(WinScoreText, store->GetInt(shell::keys::TotalCoins, 0));
    }
    setShown(HoldButton, false);
    setShown(skipButton, false);
    setShown(retryButton, false);
    setShown(levelcompletepannel, true);
    if (soundmanager_PopCorn* sounds = soundmanager_PopCorn::Instance_.get()) sounds->playlevelcompletesound();
    stopSpawner();
    requestInterstitial();
}

// Expects the running count with the new piece included. The fail is tied to exactly the third
// piece, so a fourth neither replays the sound nor reaches the indicators.
void IngameUi::fallpopcorn(int fallcount) {
    if (fallcount == kFallsToFail) {
        testlevelcomplete = false;
        if (!(showing(levelfailpanel) && showing(levelcompletepannel))) {
            setShown(levelfailpanel, true);
            if (soundmanager_PopCorn* sounds = soundmanager_PopCorn::Instance_.get()) sounds->playlevelfailsound();
            stopSpawner();
        }
        if (Vehicle* v = vehicle.get()) v->sadanimation();
    }
    if (fallcount > kFallsToFail) return;
    const engine::UiImage* bar = fillimage.get();
    // A nearly full bar gets no new indicators, but a third piece has already failed the level
    // above.
    if (bar && bar->fillAmount() >= kFallIndicatorLimit) return;
    showFallIndicators(fallcount);
}

// Shows the slots from the first up to the count, not just the newest, so indicators left out
// earlier are caught up: a count of 2 shows slots 0 and 1. Missing slots and slots without a child
// are passed over.
void IngameUi::showFallIndicators(int fallcount) {
    engine::GameObject* row = FallPopcorn.get();
    if (!row) return;
    for (int k = 0; k < fallcount && k < row->childCount(); ++k) {
        engine::GameObject* slot = row->child(k);
        if (slot->childCount() > 0) slot->child(0)->setActive(true);
    }
}

void IngameUi::stopSpawner() {
    for (Spawner* spawner : engine().findObjectsOfType<Spawner>()) spawner->createpopcorn = false;
}

// An empty handle counts as not showing, and so does an active panel under an inactive parent.
bool IngameUi::showing(const engine::Handle<engine::GameObject>& panel) const {
    const engine::GameObject* o = panel.get();
    return o && o->activeInHierarchy();
}

}  // namespace games::popcorn
