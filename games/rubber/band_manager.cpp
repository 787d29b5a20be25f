/*
 * Keeps the list of standing bands and throws loose copies of two prefabs. In a Normal level
 * start() fills the lists from tags; from then on each update() publishes the size of `bands` as
 * totalBands and only then drops dead or inactive entries. The two Spawn methods meet in launch(),
 * which places a copy at the cut point, takes its speed from throwVelocity() and removes one axis
 * of it. The level manager reads totalBands, so the order inside update() decides when a level can
 * end.
 */
#include "games/rubber/band_manager.h"

#include <algorithm>

#include "games/rubber/launch_velocity.h"
#include "games/rubber/level_manager_rubber_cut.h"
#include "games/rubber/rubber_band.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace games::rubber {

using engine::GameObject;
using engine::Handle;

void BandManager::bind(engine::ClassBinder<BandManager>& b) {
    b.field("vBand", &BandManager::vBand)
        .doc("template of a loose vertical band")
        .field("hBand", &BandManager::hBand)
        .doc("template of a loose horizontal band")
        .field("myTarget", &BandManager::myTarget)
        .doc("the object loose bands are thrown towards")
        .field("bands", &BandManager::bands)
        .doc("the standing bands of the level still to cut")
        .field("totalBands", &BandManager::totalBands)
        .doc("standing bands left in the registry; none left ends the level")
        .field("heightMul", &BandManager::heightMul)
        .doc("taken off the x component of every throw")
        .field("shootAngle", &BandManager::shootAngle)
        .unit("degrees")
        .doc("a throw angle the scenes carry; every throw uses a 45 degree elevation")
        .field("hBands", &BandManager::hBands)
        .doc("the level's horizontal bands")
        .field("vBands", &BandManager::vBands)
        .doc("the level's vertical bands")
        .field("dBands", &BandManager::dBands)
        .doc("the level's diagonal bands")
        .field("balloons", &BandManager::balloons)
        .doc("the level's balloons");
    b.op("TotalBandsPresent", &BandManager::TotalBandsPresent)
        .doc("builds the registry from the bands' tags (Normal levels only)");
}

void BandManager::awake() { instance = this; }

void BandManager::start() { TotalBandsPresent(); }

void BandManager::update() {
    // Counted before the clean-up: a band switched off elsewhere during the last frame still
    // counts in this one.
    totalBands = static_cast<int>(bands.size());
    // An entry stays only while its handle still resolves and the object is active in the
    // hierarchy. The removal reaches totalBands one update later: with three bands and one just
    // switched off, this frame reports 3 and the next 2.
    std::erase_if(bands, [](const Handle<GameObject>& band) { return !band || !band->activeInHierarchy(); });
}

void BandManager::TotalBandsPresent() {
    LevelManager_RubberCut* level = LevelManager_RubberCut::instance.get();
    // Outside Normal levels the lists stay untouched, so two managers can each keep their own set.
    // The type is set in the level manager's awake(), so this must run after it; with no level
    // manager the tags are used.
    if (level && level->thisLevelType != LevelManager_RubberCut::LevelType::Normal) return;
    auto tagged = [this](const char* tag) {
        std::vector<Handle<GameObject>> out;
        for (GameObject* o : engine().findAllWithTag(tag)) out.emplace_back(o);
        return out;
    };
    hBands = tagged(kHorizontalTag);
    vBands = tagged(kVerticalTag);
    dBands = tagged(kDiagonalTag);
    bands.clear();
    // Only this joined list is pruned, by update() and forget(); the three lists by direction keep
    // what was found here.
    for (const auto* list : {&hBands, &vBands, &dBands}) bands.insert(bands.end(), list->begin(), list->end());
    // Set at once, because the level manager takes a count of 0 as a win and totalBands starts at
    // 0.
    totalBands = static_cast<int>(bands.size());
}

// Matches by address, so it works while the band is still alive and active. totalBands follows at
// the next update(), and a band that is not listed changes nothing.
void BandManager::forget(const GameObject& band) {
    std::erase_if(bands, [&band](const Handle<GameObject>& h) { return h.get() == &band; });
}

engine::Vec3 BandManager::BallisticVel(const engine::Transform& target, float /*angle*/) const {
    return throwFrom(*this, target);
}

engine::Vec3 BandManager::BallisticVel_Horizontal(const engine::Transform& target, float angle) const {
    return BallisticVel(target, angle);
}

engine::Vec3 BandManager::throwVelocity() const {
    if (GameObject* target = myTarget.get()) return BallisticVel(target->transform(), shootAngle);
    engine::logError("BandManager: no target to throw loose bands at; the band gets no launch speed");
    return {};
}

void BandManager::SpawnVerticalRubberband(const engine::Vec3& point, const engine::Color& color) {
    launch(vBand, point, engine::Quat::identity(), color, true);
}

void BandManager::SpawnHorizontalRubberband(const engine::Vec3& point, const engine::Color& color) {
    launch(hBand, point, engine::Quat::euler(90, 0, 0), color, false);
}

void BandManager::launch(const engine::Prefab& prefab, const engine::Vec3& point, const engine::Quat& rotation,
                         const engine::Color& color, bool keepsHeight) {
    GameObject* copy = engine::instantiate(engine(), prefab, point, rotation);
    if (!copy) return;
    copy->setActive(true);
    RubberBand* band = copy->getComponent<RubberBand>();
    if (!band) {
        engine::logError("BandManager: the loose band '", copy->name(), "' has no RubberBand");
        return;
    }
    const engine::Vec3 v = throwVelocity();
    if (engine::Rigidbody* body = band->rb.get()) {
        body->setKinematic(false);
        // heightMul scales the height of vertical bands only. With v = (5, 6, 1) and heightMul 1,
        // a vertical band leaves at (3, 6, 0) and a horizontal one at (3, 0, 1). A zero throw
        // still gets the backward speed and leaves at x = -2.
        body->setVelocity(keepsHeight ? engine::Vec3{v.x - kBackwardSpeed, v.y * heightMul, 0}
                                      : engine::Vec3{v.x - kBackwardSpeed, 0, v.z});
    }
    band->paint(color);
    copy->setActive(true);
}

}  // namespace games::rubber
