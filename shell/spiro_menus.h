#pragma once
// Buttons of the spiro toys' menus, which reach their scenes by build index (see
// shell/scene_names.h and docs/scenes.md for what sits at each index).

#include "platform/core/engine.h"

namespace shell {

// The spiro title screen: play, and the privacy-policy page.
class playmenu : public engine::Component {
public:
    static void bind(engine::ClassBinder<playmenu>& b);
    void play();  // build index 2
    // Opens the privacy-policy address of content/settings.json in the browser service.
    void PP();
};

// The spiro menu: the spiro scenes and the way back to the start.
class MianMenu : public engine::Component {
public:
    static void bind(engine::ClassBinder<MianMenu>& b);
    void GrassSpiro();  // build index 1
    void IdleSpiro();   // "Idle Spiro"
    void PaperSpiro();  // build index 3
    void MainMenu();    // build index 0, which leads to the main menu
};

}  // namespace shell
