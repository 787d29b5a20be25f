/*
 * Turns the stored level into a scene name and loads it, keeping the number in `level`.
 */
#include "shell/starting_scene.h"

#include "shell/keys.h"
#include "shell/settings_access.h"

namespace shell {

void StartingScene::bind(engine::ClassBinder<StartingScene>& b) {
    b.field("level", &StartingScene::level)
        .doc("the numbered scene last opened from the stored \"level\"")
        .op("g", &StartingScene::g)
        .doc("opens the numbered scene of the stored \"level\" (values above 6 open \"1\")");
}

void StartingScene::g() {
    level = readInt(*this, keys::level, 1);
    // A stored 6 opens "6", while a stored 7 becomes 1 and opens "1".
    if (level > kLastNumberedScene) level = 1;
    engine().scenes().load(std::to_string(level));
}

}  // namespace shell
