/*
 * Draws with three trails at once and runs the buttons that move between levels. Both a colour
 * choice and a tap on a hole end in ColorChange, which reads the hole from the static
 * Controller::holenumber and replaces the live trails. The level numbers and coins are read from
 * the saved values once, in start, and the buttons write new values from those copies. Next and
 * Skip share advanceLevel, while retry and back only load a scene.
 */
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

// Two bound names differ from their members: "Level_Num" is shownLevel and "Next_LevelNo" is
// shownNextLevel.
void ColorChanger::bind(engine::ClassBinder<ColorChanger>& b) {
    b.field("_penciltrails", &ColorChanger::_penciltrails)
        .doc("one trail template per colour, by colour number; each carries a TrailRenderer")
        .field("TrailPoint1", &ColorChanger::TrailPoint1)
        .doc("per hole number, where trail 1 is drawn; a point's parent is the gear it turns with")
        .field("TrailPoint2", &ColorChanger::TrailPoint2)
        .doc("per hole number, where trail 2 is drawn")
        .field("TrailPoint3", &ColorChanger::TrailPoint3)
        .doc("per hole number, where trail 3 is drawn")
        .field("SpawnedTrail", &ColorChanger::SpawnedTrail)
        .doc("the live trails; entries 0, 1 and 2 belong to trail points 1, 2 and 3")
        .field("orderlayer", &ColorChanger::orderlayer)
        .doc("sorting order of the newest trails, so new colours draw over old lines")
        .field("currentColor", &ColorChanger::currentColor)
        .doc("the colour last asked for, owned or not")
        .field("SkipButton", &ColorChanger::SkipButton)
        .doc("the Skip button of the level panel")
        .field("PC_num", &ColorChanger::PC_num)
        .doc("the popcorn level counter (\"PCnumber\") the level buttons advance")
        .field("levelNum", &ColorChanger::levelNum)
        .doc("label showing the level number (\"Score\")")
        .field("NextLevelText", &ColorChanger::NextLevelText)
        .doc("label showing the next level number (\"NextLevel\")")
        .field("Coins", &ColorChanger::Coins)
        .unit("coins")
        .doc("working copy of the coin purse (\"TotalCoins\")")
        .field("Level_Num", &ColorChanger::shownLevel)
        .doc("the level number shown to the player (a copy of \"Score\")")
        .field("Next_LevelNo", &ColorChanger::shownNextLevel)
        .doc("the next level number shown (a copy of \"NextLevel\")")
        .field("ButtonNext", &ColorChanger::ButtonNext)
        .doc("the Next button of the level panel");
    b.op("ColorChange", &ColorChanger::ColorChange)
        .doc("starts three new trails in the given colour, if that colour is owned")
        .op("DestroyTrail", &ColorChanger::DestroyTrail)
        .doc("removes every trail drawn so far")
        .op("onClickNext", &ColorChanger::onClickNext)
        .doc("pays the level's coins and opens the next level")
        .op("OnSkip", &ColorChanger::OnSkip)
        .doc("opens the next level without the reward")
        .op("Onretry", &ColorChanger::Onretry)
        .doc("opens this level again")
        .op("OnBack", &ColorChanger::OnBack)
        .doc("goes back to the main menu")
        .op("NextButton", &ColorChanger::NextButton)
        .doc("shows the Next button");
}

void ColorChanger::start() {
    shownLevel = shell::readInt(*this, keys::Score, keys::ScoreFirst);
    shownNextLevel = shell::readInt(*this, keys::NextLevel, keys::NextLevelFirst);
    if (levelNum) levelNum->setText(std::to_string(shownLevel));
    if (NextLevelText) NextLevelText->setText(std::to_string(shownNextLevel));
    // The member's own value is the fallback, so a value set through the binding holds when no
    // counter is saved.
    PC_num = shell::readInt(*this, keys::PCnumber, PC_num);
    // Colour 0 has to be owned like any other, or the scene opens with no trails.
    ColorChange(0);
    show(SkipButton);
    Coins = shell::readInt(*this, keys::TotalCoins, 0);
    if (auto* ad = adFacade()) ad->ShowBanner();
}

// Any k other than 0 or 1 gives the third list, so callers keep k below kTrailCount.
const std::vector<engine::Handle<engine::GameObject>>& ColorChanger::trailPoints(int k) const {
    return k == 0 ? TrailPoint1 : (k == 1 ? TrailPoint2 : TrailPoint3);
}

void ColorChanger::ColorChange(int colorNum) {
    // Recorded before the ownership check. Controller passes it back on the next hole tap, which
    // then asks again whether the colour is owned.
    currentColor = colorNum;
    if (shell::readInt(*this, keys::gun(colorNum), 0) != 1) return;

    // Content faults are found before anything changes, so a bad colour or hole keeps the
    // trails that are drawing now.
    const int hole = Controller::holenumber;
    // The negative test comes first because the cast to size_t would turn -1 into a huge index.
    if (colorNum < 0 || colorNum >= static_cast<int>(_penciltrails.size()) || !_penciltrails[static_cast<size_t>(colorNum)]) {
        engine::logError("ColorChanger on '", gameObject().path(), "': colour ", colorNum, " is owned but has no trail (",
                         _penciltrails.size(), " trail templates)");
        return;
    }
    // All three lists are checked before any trail is touched: hole 4 needs at least five entries
    // in each, and one short list refuses the whole change. The message prints k + 1 to match the
    // field names.
    for (int k = 0; k < kTrailCount; ++k) {
        const auto& points = trailPoints(k);
        if (hole < 0 || hole >= static_cast<int>(points.size()) || !points[static_cast<size_t>(hole)]) {
            engine::logError("ColorChanger on '", gameObject().path(), "': TrailPoint", k + 1, " has no point for hole ", hole,
                             " (", points.size(), " points)");
            return;
        }
    }

    // Only ever grows the list: on the first call an empty one becomes three empty handles, which
    // the next loop skips.
    if (SpawnedTrail.size() < static_cast<size_t>(kTrailCount)) SpawnedTrail.resize(kTrailCount);
    // Taken off its gear, an old trail no longer turns with it, so its line stays as drawn while
    // the new trail takes over.
    for (auto& trail : SpawnedTrail)
        if (trail) trail->transform().setParent(nullptr);
    // Raised once per accepted change, so the three new trails share one order above the earlier
    // ones: 1 after the first change from 0, then 2.
    ++orderlayer;

    const engine::Prefab& colour = _penciltrails[static_cast<size_t>(colorNum)];
    for (int k = 0; k < kTrailCount; ++k) {
        engine::GameObject* point = trailPoints(k)[static_cast<size_t>(hole)].get();
        engine::GameObject* trail = engine::instantiate(engine(), colour, transform().position(), engine::Quat::identity());
        SpawnedTrail[static_cast<size_t>(k)] = trail;
        if (!trail) continue;
        if (auto* renderer = trail->getComponentInChildren<engine::TrailRenderer>(true)) renderer->sortingOrder = orderlayer;
        // The trail becomes a sibling of the point, under the gear. The position is set after the
        // parent, so it ends at the point wherever it was created.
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
    // With 4 in PC_num this saves 5 and loads the scene for 5; at the last level the reset above
    // makes it 2.
    ++PC_num;
    shell::writeInt(*this, keys::PCnumber, PC_num);
    // The lines after this, and onClickNext after its call, still read members, so they rely on
    // the component outliving the load request.
    engine().scenes().load(keys::levelScene(keys::Popcorn, PC_num));
    // The shown numbers do not wrap with the scene counter; they keep rising by one when it goes
    // back to 2.
    shell::writeInt(*this, keys::Score, shownLevel + 1);
    shell::writeInt(*this, keys::NextLevel, shownNextLevel + 1);
}

void ColorChanger::onClickNext() {
    if (auto* ad = adFacade()) ad->ShowInterstitial();
    advanceLevel();
    // Coins dates from start, so a purse of 250 read then is saved as 350.
    shell::writeInt(*this, keys::TotalCoins, Coins + kLevelReward);
}

void ColorChanger::OnSkip() {
    if (auto* ad = adFacade()) ad->ShowRewarded();
    advanceLevel();
}

// Writes no counter, so the reopened scene reads the same level numbers again.
void ColorChanger::Onretry() {
    if (auto* ad = adFacade()) ad->ShowInterstitial();
    engine().scenes().load(engine().scenes().activeIndex());
}

// The saved level counter is left alone, so the level reached is kept.
void ColorChanger::OnBack() {
    if (auto* ad = adFacade()) ad->ShowInterstitial();
    engine().scenes().load(shell::scenes::MainMenu);
}

void ColorChanger::NextButton() { show(ButtonNext); }

}  // namespace games::drawing
