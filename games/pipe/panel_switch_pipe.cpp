#include "games/pipe/panel_switch_pipe.h"

namespace games::pipe {

void PanelSwitchPipe::bind(engine::ClassBinder<PanelSwitchPipe>& b) {
    b.field("panel", &PanelSwitchPipe::panel);
    b.op("Show", &PanelSwitchPipe::Show).op("Hide", &PanelSwitchPipe::Hide);
}

void PanelSwitchPipe::Show() {
    if (panel) panel->setActive(true);
}

void PanelSwitchPipe::Hide() {
    if (panel) panel->setActive(false);
}

}  // namespace games::pipe
