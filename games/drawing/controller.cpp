/*
 * Turns a tap on a hole into the shared hole number, then has ColorChanger restart its trails
 * there.
 */
#include "games/drawing/controller.h"

#include "games/drawing/color_changer.h"
#include "platform/core/log.h"

namespace games::drawing {

void Controller::bind(engine::ClassBinder<Controller>& b) {
    b.field("Pen", &Controller::Pen)
        .doc("the visible pencil; a sibling of the hole")
        .field("holenum", &Controller::holenum)
        .doc("this hole's number, which picks the trail points the pencil draws at");
}

// The static outlives a scene, so without this the next one would begin at the last hole tapped.
void Controller::start() { holenumber = 0; }

void Controller::onPointerDown() {
    // Must precede ColorChange, which reads it to pick the trail points.
    holenumber = holenum;
    if (auto* pencils = engine().findObjectOfType<ColorChanger>()) {
        pencils->ColorChange(pencils->currentColor);
    } else {
        engine::logWarning("Controller on '", gameObject().path(), "': no ColorChanger in the scene; only the pen moves");
    }
    // Copying the local position works only while both share a parent.
    if (Pen) Pen->transform().setLocalPosition(transform().localPosition());
}

}  // namespace games::drawing
