/*
 * Brings popped balloons back together. Check looks at which children are still active and records
 * its decision in enable; if that holds, it schedules Enable by name, which draws one colour and
 * reactivates every child.
 */
#include "games/toys/balloongame.h"

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace games::toys {

void Balloongame::bind(engine::ClassBinder<Balloongame>& b) {
    b.field("particle", &Balloongame::particle)
        .doc("burst shown where a balloon pops")
        .field("pop", &Balloongame::pop)
        .doc("popped picture, which butterflies take on")
        .field("ballons", &Balloongame::ballons)
        .doc("balloon colours, at least four")
        .field("enable", &Balloongame::enable)
        .doc("the last restore decision")
        .field("k", &Balloongame::k)
        .doc("colour of the last restore");
    b.op("Check", &Balloongame::Check)
        .doc("decides whether the balloons come back: once every child it examines has been popped")
        .op("Enable", &Balloongame::Enable)
        .doc("brings every balloon back in one colour picked from the first four");
}

void Balloongame::start() {
    instance = this;
    if (static_cast<int>(ballons.size()) < kColourChoices)
        engine::logError("Balloongame: ", ballons.size(), " balloon colours; a restore needs ", kColourChoices);
}

void Balloongame::Check() {
    // The last child is left out: with 6 children, 0 to 4 are examined. With one child or none the
    // count is 0 or -1, so enable stays false and nothing is scheduled.
    const int examined = gameObject().childCount() - 1;
    enable = examined > 0;
    for (int i = 0; i < examined; ++i)
        if (gameObject().child(i)->activeSelf()) enable = false;
    if (!enable) return;
    engine::logInfo("vvvvv");
    invoke("Enable", kRestoreDelay);
}

void Balloongame::Enable() {
    k = engine().random().range(0, kColourChoices);
    engine::logInfo("enable");
    // An index with no entry in the list gives a null colour, and the balloons then return with
    // the sprites they had.
    const std::shared_ptr<engine::Sprite> colour =
        k < static_cast<int>(ballons.size()) ? ballons[static_cast<size_t>(k)] : nullptr;
    for (const auto& balloon : gameObject().children()) {
        // Reactivates all children, including the last one, which Check does not look at.
        balloon->setActive(true);
        if (auto* sprite = balloon->getComponent<engine::SpriteRenderer>(); sprite && colour) sprite->sprite = colour;
    }
}

}  // namespace games::toys
