#pragma once
// Scene names and build indices that the shell and the games open. content/build.list is the
// one list of scenes; these constants name entries of it (a test checks that they exist), and
// docs/scenes.md explains the whole list.

namespace shell::scenes {

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* IdleSpiro = "Idle Spiro";
inline constexpr const char* LoadingScene = "LoadingScene";
inline constexpr const char* Plumora3D = "Plumora3D";

// Build indices opened by number. Index 0 is opened at launch and by the spiro menus' way home;
// it leads to the main menu again.
inline constexpr int kStartIndex = 0;
inline constexpr int kGrassSpiroIndex = 1;  // MianMenu.GrassSpiro
inline constexpr int kSpiroShopIndex = 2;   // playmenu.play
inline constexpr int kPaperSpiroIndex = 3;  // MianMenu.PaperSpiro

}  // namespace shell::scenes
