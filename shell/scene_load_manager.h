#pragma once
// Start component of the first scene (build index 0): opens the main menu on its first frame.
// Index 0 is opened at launch and again by the spiro menus' way home, so it must hold nothing
// that a second visit would duplicate.

#include "platform/core/engine.h"

namespace shell {

class SceneLoadManager : public engine::Component {
public:
    void start() override;
};

}  // namespace shell
