/*
 * Throws a test copy of the band prefab when the key is pressed, using throwFrom for the velocity,
 * and logs the result. The copy gets a limited lifetime, so repeated throws do not pile up.
 */
#include "games/rubber/band.h"

#include <iomanip>
#include <sstream>

#include "games/rubber/band_manager.h"
#include "games/rubber/launch_velocity.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace games::rubber {

namespace {
std::string describe(const engine::Vec3& v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}
}  // namespace

void Band::bind(engine::ClassBinder<Band>& b) {
    b.field("band", &Band::band)
        .doc("the loose band template this test thrower throws")
        .field("myTarget", &Band::myTarget)
        .doc("the object the test throw aims at")
        .field("shootAngle", &Band::shootAngle)
        .unit("degrees")
        .doc("a throw angle the scenes carry; every throw uses a 45 degree elevation");
}

// The angle is accepted but ignored; only the two positions passed to throwFrom matter here.
engine::Vec3 Band::BallisticVel(const engine::Transform& target, float /*angle*/) const { return throwFrom(*this, target); }

void Band::update() {
    if (!engine::Input::of(engine()).keyPressed(kKey)) return;
    engine::GameObject* copy = engine::instantiate(engine(), band, kSpawnPoint, engine::Quat::identity());
    if (!copy) return;
    // Without a target the base velocity is zero, leaving only the backward push along x.
    const engine::Vec3 v = myTarget ? BallisticVel(myTarget->transform(), shootAngle) : engine::Vec3{};
    engine::logInfo(describe(v));
    if (auto* body = copy->getComponent<engine::Rigidbody>()) {
        body->setKinematic(false);
        // The logged value is the velocity before this change: a y of 4 is logged but thrown as 8.
        body->setVelocity({v.x - BandManager::kBackwardSpeed, 2 * v.y, v.z});
    }
    engine().destroy(copy, kLifetime);
}

}  // namespace games::rubber
