#pragma once
// Shows and hides one panel from buttons (the skin shop over the menu).

#include "platform/core/engine.h"

namespace games::pipe {

class PanelSwitchPipe : public engine::Component {
public:
    engine::Handle<engine::GameObject> panel;

    static void bind(engine::ClassBinder<PanelSwitchPipe>& b);

    void Show();
    void Hide();
};

}  // namespace games::pipe
