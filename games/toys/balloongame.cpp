#include "games/toys/balloongame.h"

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace games::toys {

void Balloongame::bind(engine::ClassBinder<Balloongame>& b) {
    b.field("particle", &Balloongame::particle)
        .field("pop", &Balloongame::pop)
        .field("ballons", &Balloongame::ballons)
        .field("enable", &Balloongame::enable)
        .field("k", &Balloongame::k);
    b.op("Check", &Balloongame::Check).op("Enable", &Balloongame::Enable);
}

void Balloongame::start() {
    instance = this;
    if (static_cast<int>(ballons.size()) < kColourChoices)
        engine::logError("Balloongame: ", ballons.size(), " balloon colours; a restore needs ", kColourChoices);
}

void Balloongame::Check() {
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
    const std::shared_ptr<engine::Sprite> colour =
        k < static_cast<int>(ballons.size()) ? ballons[static_cast<size_t>(k)] : nullptr;
    for (const auto& balloon : gameObject().children()) {
        balloon->setActive(true);
        if (auto* sprite = balloon->getComponent<engine::SpriteRenderer>(); sprite && colour) sprite->sprite = colour;
    }
}

}  // namespace games::toys
