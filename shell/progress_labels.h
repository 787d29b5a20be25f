#pragma once
// The main menu's shared progress: the coin purse of every game ("TotalCoins") and the level
// number the games show ("Score"), written on two labels whenever the menu is shown.

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace shell {

class ProgressLabels : public engine::Component {
public:
    engine::Handle<engine::Text> coinsText;
    engine::Handle<engine::Text> levelText;

    static void bind(engine::ClassBinder<ProgressLabels>& b);
    void onEnable() override;
};

}  // namespace shell
