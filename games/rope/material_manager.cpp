#include "games/rope/material_manager.h"

#include "games/rope/colour_string.h"
#include "platform/core/log.h"

namespace games::rope {

void materialmanager::Objects::bind(engine::StructBinder<Objects>& b) {
    b.field("Name", &Objects::Name).field("mat", &Objects::mat).field("MaterialColor", &Objects::MaterialColor);
}

void materialmanager::bind(engine::ClassBinder<materialmanager>& b) {
    b.field("materials", &materialmanager::materials)
        .field("test", &materialmanager::test)
        .field("tl", &materialmanager::tl)
        .op("apply", &materialmanager::apply);
}

void materialmanager::start() { apply(kBackground); }

void materialmanager::apply(const std::string& name) {
    for (const Objects& entry : materials) {
        if (entry.Name != name) continue;
        const auto colour = parseColourString(entry.MaterialColor);
        if (!colour) {
            engine::logWarning("materialmanager: '", entry.MaterialColor, "' of '", name, "' is not a colour string");
        } else if (!entry.mat) {
            engine::logWarning("materialmanager: '", name, "' has no material");
        } else {
            entry.mat->setColor(*colour);
        }
        return;
    }
    engine::logWarning("materialmanager: no material named '", name, "'");
}

}  // namespace games::rope
