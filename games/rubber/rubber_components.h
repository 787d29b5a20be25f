#pragma once
// Registers the rubber band cut game's component classes under their names.
//
// Classes (the name scene files use, its header, what it is):
//   BandManager             band_manager.h              the band registry of a level and the launcher of loose bands
//   InputManager            input_manager.h             the cutter's drag
//   AimCursor               aim_cursor.h                the cut: a ray from the blade's edge switches off the band it meets
//   RubberBand              rubber_band.h               a loose band
//   Ground_RubberBand       ground_rubber_band.h        the ground loose bands fall on
//   Band                    band.h                      a development aid: the key "b" throws a loose band
//   EnvironmentManager      environment_manager.h       a hook for the level's surroundings
//   LevelManager_RubberCut  level_manager_rubber_cut.h  the level of a rubber band cut scene
//   CollectTheBalls         collect_the_balls.h         the tin of a ball level
//   SpecialLevel            special_level.h             a special level's two band registries
//   SpecialLevel_UI         special_level_ui.h          what a special level shows beside its bands
//   UIManager_RubberCut     ui_manager_rubber_cut.h     the level screen of the rubber band game
//   MainMenu_RubberCut      main_menu_rubber_cut.h      a start-up loader for a stand-alone rubber band build

namespace games::rubber {
void registerRubberComponents();
}
