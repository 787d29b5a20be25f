/*
 * Flies a coin in two legs and then destroys it. Start looks both targets up by name, and update
 * moves the coin towards the waypoint until change is set, then towards the counter. Targets are
 * read afresh each frame, so the coin follows one that moves.
 */
#include "games/rope/move_coins.h"

#include "platform/core/log.h"

namespace games::rope {

void MoveCoins::bind(engine::ClassBinder<MoveCoins>& b) {
    b.field("movepos", &MoveCoins::movepos)
        .doc("where the coins fly to (\"CoinPos\")")
        .field("firstpos", &MoveCoins::firstpos)
        .doc("where the coins first gather (\"firstpos\")")
        .field("speed", &MoveCoins::speed)
        .unit("metres per second")
        .doc("speed of the coins")
        .field("change", &MoveCoins::change)
        .doc("false: on the way to firstpos; true: to movepos");
}

void MoveCoins::start() {
    movepos = engine().find(kCounterName);
    firstpos = engine().find(kWaypointName);
    if (!movepos || !firstpos)
        engine::logWarning("MoveCoins on '", gameObject().name(), "': '", kCounterName, "' or '", kWaypointName,
                           "' is missing; the coin stays where it is");
}

void MoveCoins::update() {
    // Scaling by frame time keeps the flight speed steady: 2 units per second over a 0.02 second
    // frame is a step of 0.04.
    const float step = speed * engine().time().deltaTime;
    if (!change) {
        if (const engine::GameObject* waypoint = firstpos.get()) {
            const engine::Vec3 to = waypoint->transform().position();
            transform().moveTowards(to, step);
            if (engine::distance(transform().position(), to) < kArrival) {
                // Speed and flag change together, so the faster second leg begins on the next
                // frame.
                speed = kCounterSpeed;
                change = true;
            }
        }
    } else if (const engine::GameObject* counter = movepos.get()) {
        const engine::Vec3 to = counter->transform().position();
        transform().moveTowards(to, step);
        if (engine::distance(transform().position(), to) < kArrival) engine().destroy(&gameObject());
    }
    transform().rotate(engine::Vec3::up(), kSpinPerFrame, engine::Space::Self);
}

}  // namespace games::rope
