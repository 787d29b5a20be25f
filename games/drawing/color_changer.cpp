#include "games/drawing/color_changer.h"

#include "ads/ad_service.h"
#include "games/drawing/controller.h"
#include "platform/core/log.h"
#include "platform/render/trail_renderer.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::drawing {

namespace keys = shell::keys;

namespace {

// Advert requests are skipped when no facade exists; the buttons work the same either way.
ads::AdService* adFacade() { return ads::AdService::instance.get(); }

void show(const engine::Handle<engine::GameObject>& object) {
    if (object) object->setActive(true);
}

}  // namespace

void ColorChanger::bind(engine::ClassBinder<ColorChanger>& b) {
    b.field("_penciltrails", &ColorChanger::_penciltrails)
        .field("TrailPoint1", &ColorChanger::TrailPoint1)
        .field("TrailPoint2", &ColorChanger::TrailPoint2)
        .field("TrailPoint3", &ColorChanger::TrailPoint3)
        .field("SpawnedTrail", &ColorChanger::SpawnedTrail)
        .field("orderlayer", &ColorChanger::orderlayer)
        .field("currentColor", &ColorChanger::currentColor)
        .field("SkipButton", &ColorChanger::SkipButton)
        .field("PC_num", &ColorChanger::PC_num)
        .field("levelNum", &ColorChanger::levelNum)
        .field("NextLevelText", &ColorChanger::NextLevelText)
        .field("Coins", &ColorChanger::Coins)
        .field("Level_Num", &ColorChanger::Level_Num)
        .field("Next_LevelNo", &ColorChanger::Next_LevelNo)
        .field("ButtonNext", &ColorChanger::ButtonNext);
    b.op("ColorChange", &ColorChanger::ColorChange)
        .op("DestroyTrail", &ColorChanger::DestroyTrail)
        .op("onClickNext", &ColorChanger::onClickNext)
        .op("OnSkip", &ColorChanger::OnSkip)
        .op("Onretry", &ColorChanger::Onretry)
        .op("OnBack", &ColorChanger::OnBack)
        .op("NextButton", &ColorChanger::NextButton);
}

void ColorChanger::start() {
    Level_Num = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    Next_LevelNo = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    if (levelNum) levelNum->setText(std::to_string(Level_Num));
    if (NextLevelText) NextLevelText->setText(std::to_string(Next_LevelNo));
    PC_num = shell::readInt(*this, keys::PCnumber, PC_num);
    ColorChange(0);
    show(SkipButton);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    if (auto* ad = adFacade()) ad->ShowBanner();
}

const std::vector<engine::Handle<engine::GameObject>>& ColorChanger::trailPoints(int k) const {
    return k == 0 ? TrailPoint1 : (k == 1 ? TrailPoint2 : TrailPoint3);
}

void ColorChanger::ColorChange(int colorNum) {
    currentColor = colorNum;
    if (shell::readInt(*this, keys::gun(colorNum), 0) != 1) return;

    // Content faults are found before anything changes, so a bad colour or hole keeps the
    // trails that are drawing now.
    const int hole = Controller::holenumber;
    if (colorNum < 0 || colorNum >= static_cast<int>(_penciltrails.size()) || !_penciltrails[static_cast<size_t>(colorNum)]) {
        engine::logError("ColorChanger on '", gameObject().path(), "': colour ", colorNum, " is owned but has no trail (",
                         _penciltrails.size(), " trail templates)");
        return;
    }
    for (int k = 0; k < kTrailCount; ++k) {
        const auto& points = trailPoints(k);
        if (hole < 0 || hole >= static_cast<int>(points.size()) || !points[static_cast<size_t>(hole)]) {
            engine::logError("ColorChanger on '", gameObject().path(), "': TrailPoint", k + 1, " has no point for hole ", hole,
                             " (", points.size(), " points)");
            return;
        }
    }

    if (SpawnedTrail.size() < static_cast<size_t>(kTrailCount)) SpawnedTrail.resize(kTrailCount);
    for (auto& trail : SpawnedTrail)
        if (trail) trail->transform().setParent(nullptr);
    ++orderlayer;

    const engine::Prefab& colour = _penciltrails[static_cast<size_t>(colorNum)];
    for (int k = 0; k < kTrailCount; ++k) {
        engine::GameObject* point = trailPoints(k)[static_cast<size_t>(hole)].get();
        engine::GameObject* trail = engine::instantiate(engine(), colour, transform().position(), engine::Quat::identity());
        SpawnedTrail[static_cast<size_t>(k)] = trail;
        if (!trail) continue;
        if (auto* renderer = trail->getComponentInChildren<engine::TrailRenderer>(true)) renderer->sortingOrder = orderlayer;
        trail->transform().setParent(point->transform().parent());
        trail->transform().setPosition(point->transform().position());
    }
}

void ColorChanger::DestroyTrail() {
    for (const auto& trail : SpawnedTrail)
        if (trail) engine().destroy(trail.get());
}

void ColorChanger::advanceLevel() {
    // After the family's last level comes its level 2: the counter restarts at 1 and moves on.
    if (shell::readInt(*this, keys::PCnumber, 0) == keys::Popcorn.lastLevel) PC_num = 1;
    ++PC_num;
    shell::writeInt(*this, keys::PCnumber, PC_num);
    engine().scenes().load(keys::levelScene(keys::Popcorn, PC_num));
    shell::writeInt(*this, keys::Score, Level_Num + 1);
    shell::writeInt(*this, keys::NextLevel, Next_LevelNo + 1);
}

void ColorChanger::onClickNext() {
    if (auto* ad = adFacade()) ad->ShowInterstitial();
    advanceLevel();
    shell::writeInt(*this, keys::TotalCoins, Coins + kLevelReward);
}

void ColorChanger::OnSkip() {
    if (auto* ad = adFacade()) ad->ShowRewarded();
    advanceLevel();
}

void ColorChanger::Onretry() {
    if (auto* ad = adFacade()) ad->ShowInterstitial();
    engine().scenes().load(engine().scenes().activeIndex());
}

void ColorChanger::OnBack() {
    if (auto* ad = adFacade()) ad->ShowInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

void ColorChanger::NextButton() { show(ButtonNext); }

}  // namespace games::drawing
