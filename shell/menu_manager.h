#pragma once
// The main menu's launcher. Each game button carries a ButtonInfo naming its game's scene
// family and level counter; pressing it opens the family's scene of the stored level, so the
// next press of the same button opens the level the game has advanced to.

#include <string>

#include "platform/core/engine.h"

namespace shell {

// Data on a main-menu button object: the scene-name prefix of a game family ("SC") and the
// settings key of its level counter ("SCnumber").
class ButtonInfo : public engine::Component {
public:
    std::string SceneName;
    std::string LevelSaveName;

    static void bind(engine::ClassBinder<ButtonInfo>& b);
};

class MenuManager : public engine::Component {
public:
    int level = 0;              // the level last read
    std::string sceneName;      // the prefix last used
    std::string levelsaveName;  // the counter key last used

    static void bind(engine::ClassBinder<MenuManager>& b);

    // Opens ButtonInfo.SceneName followed by the stored counter (default 1) of the pressed
    // button's object.
    void LoadScene(engine::GameObject* button);
    // Opens the named scene (single-scene games, the way home).
    void LoadSingleLevel(const std::string& scene);
};

}  // namespace shell
