#pragma once
// Registers the drawing toys' component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   ColorChanger  color_changer.h  the pencil side of a drawing scene and its level buttons
//   Controller    controller.h     one hole of a spiro gear
//   Drag          drag.h           drags an object across the horizontal plane at its own height
//   CameraAnim    camera_anim.h    the opening camera move
//   CutGrass      cut_grass.h      a grass blade
//   OnTouch       on_touch.h       turns the spiro gears while the finger is held
//   GunSelection  gun_selection.h  the spiro shop
namespace games::drawing {
void registerDrawingComponents();
}
