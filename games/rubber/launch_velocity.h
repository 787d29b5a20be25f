#pragma once
// The throw of a loose band: a 45 degree elevation towards a target, with the speed that lands
// a body on the target's height under the given gravity when the throw starts from `origin`.

#include <optional>

#include "platform/core/engine.h"

namespace games::rubber {

// The launch velocity from `origin` towards `target` under gravity of length `gravity`.
// No value when the target lies more than 45 degrees below the origin: no 45 degree throw
// reaches it (the speed would be the square root of a negative number).
std::optional<engine::Vec3> launchVelocity(const engine::Vec3& origin, const engine::Vec3& target, float gravity);

// The throw from the thrower's object towards `target` under the physics world's gravity.
// Where no throw reaches the target the band gets no launch speed (it drops): zero, and a
// warning naming the thrower.
engine::Vec3 throwFrom(const engine::Component& thrower, const engine::Transform& target);

}  // namespace games::rubber
