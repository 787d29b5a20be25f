#pragma once
// A start screen for the rope levels: its button opens the scene after its own in the build list.

#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace games::rope {

class MenuRopUnroll : public engine::Component {
public:
    static engine::Handle<MenuRopUnroll> instance;  // never set: nothing looks the menu up

    engine::Handle<engine::UiImage> title;       // scene data only
    engine::Handle<engine::UiImage> tapToStart;  // scene data only

    static void bind(engine::ClassBinder<MenuRopUnroll>& b);

    void loadnextlevel();
};

}  // namespace games::rope
