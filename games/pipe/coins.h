#pragma once
// A coin label on the pipe game's screens: shows the game manager's working coin count when
// it is enabled and whenever the manager's coin-change event is raised.

#include "platform/core/engine.h"

namespace engine {
class Text;
}

namespace games::pipe {

class Coins : public engine::Component {
public:
    engine::Handle<engine::Text> coinsText;

    static void bind(engine::ClassBinder<Coins>& b);

    void onEnable() override;
    void onDisable() override;

    void UpdateCoins();
};

}  // namespace games::pipe
