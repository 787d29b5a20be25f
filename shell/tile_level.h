#pragma once
// The player's level on a main-menu game tile: "Level N" from the game's level counter in the
// settings store (`key`, read with 1 as its default, as the menu does when it opens the game),
// written into the Text on the same object each time the tile is shown. Without a key (games
// with no levels) the text is left as the scene wrote it.

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace shell {

class TileLevel : public engine::Component {
public:
    std::string key;

    static void bind(engine::ClassBinder<TileLevel>& b);
    void onEnable() override;
};

}  // namespace shell
