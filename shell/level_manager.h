#pragma once
// Shows one of a scene's level objects: every time it is enabled it hides them all and shows
// the one whose index is stored under `requirePref` (default 0).

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace shell {

class LevelManager : public engine::Component {
public:
    inline static engine::Handle<LevelManager> instance;  // the last one created

    std::string requirePref;
    std::vector<engine::Handle<engine::GameObject>> levels;
    int levelToEnable = 0;  // the index last shown

    static void bind(engine::ClassBinder<LevelManager>& b);
    void awake() override;
    void onEnable() override;
};

}  // namespace shell
