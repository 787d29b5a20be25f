#pragma once
// Registers the squeeze and pop toys' component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   ObjectSqueezer           object_squeezer.h            the squeeze toy of the scene "Plumora3D"
//   PopBlendshape_Tolvek     pop_blendshape_tolvek.h      one bubble of the pop-it board
//   RotateMainObject_Tolvek  rotate_main_object_tolvek.h  the two-sided pop-it board
//   TolvekBrenn_BlendShapes  tolvek_brenn_blend_shapes.h  a soft object pressed in by a tap
//   TolvekBrenn_RotateCorn   tolvek_brenn_rotate_corn.h   a corn cob turned by swiping
//   OnClickButtons           on_click_buttons.h           one touchable item of the press board, told apart by its name
//   ToyShelf                 toy_shelf.h                  scene helper of the pop toys scene

namespace games::squeeze {
void registerSqueezeComponents();
}
