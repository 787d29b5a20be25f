/*
 * Colours scene materials by name: start applies the background entry, and later calls to apply
 * can colour others. Each call searches the list in order and acts on the first match alone,
 * logging a warning when it cannot set a colour.
 */
#include "games/rope/material_manager.h"

#include "games/rope/colour_string.h"
#include "platform/core/log.h"

namespace games::rope {

void materialmanager::Objects::bind(engine::StructBinder<Objects>& b) {
    b.field("Name", &Objects::Name)
        .doc("name apply looks the entry up by")
        .field("mat", &Objects::mat)
        .doc("the material the entry colours")
        .field("MaterialColor", &Objects::MaterialColor)
        .doc("a colour string (colour_string.h) the material takes");
}

void materialmanager::bind(engine::ClassBinder<materialmanager>& b) {
    b.field("materials", &materialmanager::materials)
        .doc("the named materials that can be coloured")
        .field("test", &materialmanager::test)
        .doc("a test value the scenes carry (nothing reads it)")
        .field("tl", &materialmanager::tl)
        .doc("a value the scenes carry (nothing reads it)")
        .op("apply", &materialmanager::apply)
        .doc(
            "colours the material of the first entry named exactly `name`. A missing entry or a bad colour string changes "
            "nothing");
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
            // The material is held by shared pointer, so the new colour shows on everything else
            // that uses the same material object.
            entry.mat->setColor(*colour);
        }
        // Stops at the first match even after a warning, so a second entry with the same name is
        // never tried.
        return;
    }
    // Reached only when no entry matched, including when the list is empty.
    engine::logWarning("materialmanager: no material named '", name, "'");
}

}  // namespace games::rope
