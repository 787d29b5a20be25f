/*
 * Fills the line's slots with pooled props when it wakes, throws them outward when it is cut and
 * hands them back when it is destroyed. The bodies in propsList link the three steps. Cutting
 * leaves that list as it is, so thrown props still find their way back to the pool.
 */
#include "games/pipe/prop_line.h"

#include "games/pipe/prop_pool.h"
#include "platform/core/log.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/physics/rigidbody.h"

namespace games::pipe {

void PropLine::bind(engine::ClassBinder<PropLine>& b) {
    b.field("explosionForce", &PropLine::explosionForce)
        .doc("push given to each prop when the line is cut")
        .field("propsList", &PropLine::propsList)
        .doc("the props borrowed from the pool")
        .field("vibratetime", &PropLine::vibratetime)
        .unit("seconds")
        .doc("no haptic pulse before this play time");
    b.op("Cut", &PropLine::Cut).doc("throws the props outward and scores the line");
}

void PropLine::awake() {
    auto* pool = PropPool::Instance();
    if (!pool) {
        engine::logError("[PropLine] no prop pool in the scene; the line stays empty");
        return;
    }
    // The children serve only as position markers. Props are not parented to the line, so its
    // child count stays fixed during the loop.
    engine::Transform& line = transform();
    for (int i = 0; i < line.childCount(); ++i) {
        engine::GameObject* prop = pool->GetProp();
        if (!prop) return;
        const engine::Transform& slot = *line.child(i);
        prop->transform().setPositionAndRotation(slot.position(), slot.rotation());
        prop->setActive(true);
        if (auto* body = prop->getComponent<engine::Rigidbody>()) {
            propsList.emplace_back(body);
        } else {
            engine::logError("[PropLine] the prop '", prop->name(), "' has no Rigidbody; it is given back");
            pool->ReturnProp(prop);
        }
    }
}

void PropLine::onDestroy() {
    auto* pool = PropPool::Instance();
    if (!pool) return;  // the scene is closing: the pool and its props go with it
    for (const auto& body : propsList)
        if (body) pool->ReturnProp(&body->gameObject());
    propsList.clear();
}

void PropLine::Cut() {
    const double now = engine().time().time;
    // A pulse at 2.0 s moves the limit to 2.1, so a cut at 2.05 throws the props without a second
    // pulse.
    if (now > vibratetime) {
        vibratetime = static_cast<float>(now) + kHapticGap;
        if (auto* haptics = service<engine::Haptics>()) haptics->light();
    }
    engine::Random& random = engine().random();
    const engine::Vec3 centre = transform().position();
    for (const auto& handle : propsList) {
        engine::Rigidbody* body = handle.get();
        if (!body) continue;
        // Props that came back through ReturnProp() are kinematic, so the body is released before
        // it gets its velocities.
        body->setKinematic(false);
        engine::Vec3 out = (body->transform().position() - centre).normalized();
        // Drawn in separate statements because C++ leaves the evaluation order of call arguments
        // open; this keeps x, y, z in a fixed order.
        float x = random.range(-kTurnDegrees, kTurnDegrees);
        float y = random.range(-kTurnDegrees, kTurnDegrees);
        float z = random.range(-kTurnDegrees, kTurnDegrees);
        out = engine::Quat::euler(x, y, z) * out;
        // The default force of 100 gives speeds from 90 to 110.
        body->setVelocity(out * explosionForce * random.range(0.9f, 1.1f));
        body->setAngularVelocity(out * explosionForce * random.range(-1.5f, 1.5f));
    }
}

}  // namespace games::pipe
