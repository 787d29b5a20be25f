// One music player for the whole run.
#include <gtest/gtest.h>

#include "shell/music.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;
using shell_testing::ShellTest;

namespace {

// Opens a scene holding two music players, then loads further scenes that bring players of their
// own, and checks after each load that the one survivor is the very object found at the start.
// "Level" adds one newcomer and "Menu" two, so every load has something to turn away. The
// singleton pointer is compared once, before the loads.
TEST_F(ShellTest, MusicKeepsTheFirstPlayerThroughSceneChanges) {
    start({{"Menu", R"(object "Music A" { Music { } }
object "Music B" { Music { } })"},
           {"Level", R"(object "Level music" { Music { } })"}});
    open("Menu");
    frames();
    std::vector<Music*> players = engine->findObjectsOfType<Music>(true);
    ASSERT_EQ(players.size(), 1u) << "two in one scene: one survives";
    Music* kept = players[0];
    EXPECT_EQ(Music::instance.get(), kept);
    EXPECT_EQ(kept->gameObject().name(), "Music A");

    for (const char* scene : {"Level", "Menu", "Level"}) {
        engine->scenes().load(scene);
        frames(2);
        players = engine->findObjectsOfType<Music>(true);
        ASSERT_EQ(players.size(), 1u) << scene;
        EXPECT_EQ(players[0], kept) << "entering " << scene << " keeps the first player";
        EXPECT_TRUE(kept->isActiveAndEnabled());
    }
}

}  // namespace
