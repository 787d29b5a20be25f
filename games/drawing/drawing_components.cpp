/*
 * Fills the global class registry with this folder's component classes, each under a fixed string
 * name.
 */
#include "games/drawing/drawing_components.h"

#include "games/drawing/camera_anim.h"
#include "games/drawing/color_changer.h"
#include "games/drawing/controller.h"
#include "games/drawing/cut_grass.h"
#include "games/drawing/drag.h"
#include "games/drawing/gun_selection.h"
#include "games/drawing/on_touch.h"

namespace games::drawing {

void registerDrawingComponents() {
    auto& registry = engine::ClassRegistry::global();
    // ColorChanger is added first and doubles as the marker that registration has run, so a
    // repeated call adds nothing.
    if (registry.find("ColorChanger")) return;
    registry.add<ColorChanger>("ColorChanger");
    registry.add<Controller>("Controller");
    registry.add<Drag>("Drag");
    registry.add<CameraAnim>("CameraAnim");
    registry.add<CutGrass>("CutGrass");
    registry.add<OnTouch>("OnTouch");
    registry.add<GunSelection>("GunSelection");
}

}  // namespace games::drawing
