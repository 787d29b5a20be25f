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
    b.field("levelcompletepannel", &IngameUi::levelcompletepannel);
    b.field("levelfailpanel", &IngameUi::levelfailpanel);
    b.field("fillimage", &IngameUi::fillimage);
    b.field("levelnumberText", &IngameUi::levelnumberText);
    b.field("NextLevelText", &IngameUi::NextLevelText);
    b.field("FallPopcorn", &IngameUi::FallPopcorn);
    b.field("Tick1", &IngameUi::Tick1);
    b.field("tick2", &IngameUi::tick2);
    b.field("tick3", &IngameUi::tick3);
    b.field("vehicletextImages", &IngameUi::vehicletextImages);
    b.field("vehicletextSprite", &IngameUi::vehicletextSprite);
    b.field("tick", &IngameUi::tick);
    b.field("vehicle", &IngameUi::vehicle);
    b.field("bgs", &IngameUi::bgs);
    b.field("levelcompleteparticle", &IngameUi::levelcompleteparticle);
    b.field("mychar", &IngameUi::mychar);
    b.field("startfill", &IngameUi::startfill);
    b.field("j", &IngameUi::j);
    b.field("once", &IngameUi::once);
    b.field("testlevelcomplete", &IngameUi::testlevelcomplete);
    b.field("WinScoreText", &IngameUi::WinScoreText);
    b.field("FailScoreText", &IngameUi::FailScoreText);
    b.field("Coins", &IngameUi::Coins);
    b.field("Level_Num", &IngameUi::Level_Num);
    b.field("Next_LevelNo", &IngameUi::Next_LevelNo);
    b.field("HoldButton", &IngameUi::HoldButton);
    b.field("DoubleReward", &IngameUi::DoubleReward);
    b.field("skipButton", &IngameUi::skipButton);
    b.field("retryButton", &IngameUi::retryButton);
    b.field("PC_num", &IngameUi::PC_num);
    b.field("ticks", &IngameUi::ticks);
    b.field("Popcornfallcount", &IngameUi::Popcornfallcount);

    b.op("levelcomplete", &IngameUi::levelcomplete);
    b.op("levelcompletetest", &IngameUi::levelcompletetest);
    b.op("fallpopcorn", &IngameUi::fallpopcorn);
    b.op("levelpannelactive", &IngameUi::levelpannelactive);
    b.op("onNextButtonOPress", &IngameUi::onNextButtonOPress);
    b.op("onSkipButton", &IngameUi::onSkipButton);
    b.op("onretrybuttonpress", &IngameUi::onretrybuttonpress);
    b.op("homebuttonpress", &IngameUi::homebuttonpress);
    b.op("Adss", &IngameUi::Adss);
}

void IngameUi::start() {
    const engine::SettingsStore* store = service<engine::SettingsStore>();
    auto read = [store](const std::string& key, int fallback) { return store ? store->GetInt(key, fallback) : fallback; };
    Level_Num = read(shell::keys::Score, shell::keys::ScoreFirst);
    Next_LevelNo = read(shell::keys::NextLevel, shell::keys::NextLevelFirst);
    Coins = read(shell::keys::TotalCoins, 0);

    instance = this;
    testlevelcomplete = false;
    startfill = false;

    vehicle = engine().findObjectOfType<Vehicle>();
    if (!vehicletextImages.empty()) {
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
    if (const auto* store = service<engine::SettingsStore>())
        showNumber(WinScoreText, store->GetInt(shell::keys::TotalCoins, 0));
    fillBar();
    detectWin();
}

void IngameUi::fillBar() {
    if (!startfill || Popcornfallcount >= kFallsToFail) return;
    j += kFillStep;
    engine::UiImage* bar = fillimage.get();
    if (!bar) return;
    bar->setFillAmount(engine::lerp(bar->fillAmount(), static_cast<float>(j), engine().time().deltaTime * kFillFollow));
}

void IngameUi::detectWin() {
    const engine::UiImage* bar = fillimage.get();
    if (!bar || bar->fillAmount() != 1.0f || once != 1) return;
    if (levelcompleteparticle) engine::instantiate(engine(), levelcompleteparticle);
    if (Vehicle* v = vehicle.get()) v->Myendvehicleanim();
    if (!showing(levelfailpanel) || !showing(levelcompletepannel)) {
        invoke("levelpannelactive", 1.0f);
        testlevelcomplete = true;
    }
    once = 0;
}

void IngameUi::levelpannelactive() {
    if (showing(levelfailpanel) && (showing(levelcompletepannel) || !testlevelcomplete)) return;
    if (auto* store = service<engine::SettingsStore>()) {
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
    if (bar && bar->fillAmount() >= kFallIndicatorLimit) return;
    showFallIndicators(fallcount);
}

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

bool IngameUi::showing(const engine::Handle<engine::GameObject>& panel) const {
    const engine::GameObject* o = panel.get();
    return o && o->activeInHierarchy();
}

}  // namespace games::popcorn
