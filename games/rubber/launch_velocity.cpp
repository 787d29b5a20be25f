/*
 * Works out the 45 degree throw of a loose band. launchVelocity() is plain arithmetic on its
 * arguments; throwFrom() feeds it positions and the world's gravity, and turns a missing result
 * into a zero velocity.
 */
#include "games/rubber/launch_velocity.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace games::rubber {

std::optional<engine::Vec3> launchVelocity(const engine::Vec3& origin, const engine::Vec3& target, float gravity) {
    engine::Vec3 d = target - origin;
    const float h = d.y;
    d.y = 0;
    const float dist = d.length();
    d.y = dist;  // the elevation is always 45 degrees
    const float squared = (dist + h) * gravity;
    // Written as a negated test so that NaN is refused too. A target 4 away and 5 below under
    // gravity 10 gives (4 - 5) * 10 = -10, so no value.
    if (!(squared >= 0)) return std::nullopt;
    return d.normalized() * std::sqrt(squared);
}

engine::Vec3 throwFrom(const engine::Component& thrower, const engine::Transform& target) {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::of(thrower.engine());
    const float gravity = world ? world->gravity().length() : 0.0f;
    if (auto v = launchVelocity(thrower.transform().position(), target.position(), gravity)) return *v;
    engine::logWarning(thrower.className(), ": the target '", target.gameObject().name(),
                       "' lies more than 45 degrees below the launch point; the band gets no launch speed");
    return {};
}

}  // namespace games::rubber
