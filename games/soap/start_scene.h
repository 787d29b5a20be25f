#pragma once
// A start screen that opens the numbered scene the stored "level" names ("1" to "20").

#include "platform/core/engine.h"

namespace games::soap {

class StartScenesoapcutting : public engine::Component {
public:
    static constexpr int kHighestScene = 20;

    int level = 0;  // the scene number to open

    static void bind(engine::ClassBinder<StartScenesoapcutting>& b);

    void OnPlayer();
    void privacypolicy();
};

}  // namespace games::soap
