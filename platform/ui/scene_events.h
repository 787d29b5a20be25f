#pragma once
// Runs calls bound in the scene file when its object is enabled:
//
//   SceneEvents { onEnable = [@Managers -> Sound.PlayWin()]  delay = 0.5  everyEnable = true }
//
// With a delay (game time) the calls wait; hiding the object before then cancels them. Without
// `everyEnable` they run once in the component's life, else on each enabling. Calls without a
// delay run inside onEnable, so objects later in the same file may not have awoken yet.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

class SceneEvents : public Component {
public:
    std::vector<BoundCall> onEnableCalls;  // "onEnable" in files
    float delay = 0;
    bool everyEnable = false;

    static void bind(ClassBinder<SceneEvents>& b);

    bool fired() const { return fired_; }
    void onEnable() override;

private:
    Sequence runLater();
    void run();
    bool fired_ = false;
};

}  // namespace engine
