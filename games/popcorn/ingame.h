#pragma once
// A pair of retry and home buttons outside the end panels: each asks for an interstitial
// advert, then reopens the level or returns to the main menu.

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace games::popcorn {

class ingame : public engine::Component {
public:
    static void bind(engine::ClassBinder<ingame>& b);

    void ingameretry();
    void ingamehome();
};

}  // namespace games::popcorn
