#pragma once
// Start component of the first scene: opens the main menu on its first frame.

#include "platform/core/engine.h"

namespace shell {

class SceneLoadManager : public engine::Component {
public:
    void start() override;
};

}  // namespace shell
