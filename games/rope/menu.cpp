#include "games/rope/menu.h"

namespace games::rope {

engine::Handle<MenuRopUnroll> MenuRopUnroll::instance;

void MenuRopUnroll::bind(engine::ClassBinder<MenuRopUnroll>& b) {
    b.field("title", &MenuRopUnroll::title)
        .field("tapToStart", &MenuRopUnroll::tapToStart)
        .op("loadnextlevel", &MenuRopUnroll::loadnextlevel);
}

void MenuRopUnroll::loadnextlevel() { engine().scenes().load(engine().scenes().activeIndex() + 1); }

}  // namespace games::rope
