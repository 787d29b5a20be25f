#pragma once
// Registers the tray, break and balloon toys' component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   Scene_Manager  scene_manager.h  the tray level screen of "Tray1" to "Tray6"
//   BreakScript    break_script.h   the break toy
//   Balloongame    balloongame.h    the balloon toy
//   BallDropper    ball_dropper.h   scene helper of the break toy's tray
//   DestroyAfter   destroy_after.h  scene helper for short-lived copies (a balloon's burst, a dropped ball)

namespace games::toys {
void registerToysComponents();
}
