/*
 * Sets the assigned panel active or inactive through the operations Show and Hide; with no panel
 * assigned both do nothing.
 */
#include "games/pipe/panel_switch_pipe.h"

namespace games::pipe {

void PanelSwitchPipe::bind(engine::ClassBinder<PanelSwitchPipe>& b) {
    b.field("panel", &PanelSwitchPipe::panel).doc("the panel shown and hidden");
    b.op("Show", &PanelSwitchPipe::Show).doc("shows the panel").op("Hide", &PanelSwitchPipe::Hide).doc("hides the panel");
}

void PanelSwitchPipe::Show() {
    if (panel) panel->setActive(true);
}

void PanelSwitchPipe::Hide() {
    if (panel) panel->setActive(false);
}

}  // namespace games::pipe
