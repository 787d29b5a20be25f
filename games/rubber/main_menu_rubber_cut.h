#pragma once
// A start-up loader for a stand-alone rubber band build: on its first frame it opens the scene
// whose build index is stored under "normal" (1 when nothing is stored), or the scene named
// "1" for an index of 63 or more.

#include "platform/core/engine.h"

namespace games::rubber {

class MainMenu_RubberCut : public engine::Component {
public:
    static constexpr int kIndexLimit = 63;
    inline static const char* const kFallbackScene = "1";

    void start() override;
};

}  // namespace games::rubber
