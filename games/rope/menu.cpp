/*
 * Loads the scene one build index above the active one when the start button is pressed, so the
 * order of the build list, not any stored progress, decides what opens.
 */
#include "games/rope/menu.h"

namespace games::rope {

engine::Handle<MenuRopUnroll> MenuRopUnroll::instance;

void MenuRopUnroll::bind(engine::ClassBinder<MenuRopUnroll>& b) {
    b.field("title", &MenuRopUnroll::title)
        .doc("the title the scenes carry (nothing reads it)")
        .field("tapToStart", &MenuRopUnroll::tapToStart)
        .doc("the tap-to-start label the scenes carry (nothing reads it)")
        .op("loadnextlevel", &MenuRopUnroll::loadnextlevel)
        .doc("opens the stored rope level");
}

void MenuRopUnroll::loadnextlevel() { engine().scenes().load(engine().scenes().activeIndex() + 1); }

}  // namespace games::rope
