#pragma once
// Asks the platform for 60 frames per second on its first frame.

#include "platform/core/engine.h"

namespace shell {

class FrameRate : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    void start() override;
};

}  // namespace shell
