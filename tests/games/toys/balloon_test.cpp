// The balloon toy: popped balloons come back together, two seconds after the last examined one
// went, in one of the first four colours; a balloon still up holds the restore.
#include <gtest/gtest.h>

#include <set>

#include "games/squeeze/on_click_buttons.h"
#include "games/toys/balloongame.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/squeeze/toy_fixture.h"

namespace {

using games::squeeze::OnClickButtons;
using games::toys::Balloongame;

// Offers six sprites, though a restore may use only the first four. The balloons start with
// balloon_5, which is outside those four, so in the first round a matching colour can only come
// from the restore.
struct Balloons : toy_test::ToyFixture {
    void SetUp() override {
        std::string sprites, balloons;
        for (int i = 0; i < 6; ++i) {
            copyShipped("sprites/toys/balloon_" + std::to_string(i) + ".png");
            sprites += std::string(i ? ", " : "") + "\"sprites/toys/balloon_" + std::to_string(i) + ".png\"";
        }
        copyShipped("sprites/toys/pop.png");
        write("templates/burst.tpl", "object \"Burst\" { }\n");
        for (int i = 1; i <= 4; ++i)
            balloons += "object \"Ballon" + std::to_string(i) +
                        "\" { OnClickButtons { }  SpriteRenderer { sprite = \"sprites/toys/balloon_5.png\" } }\n";
        start(std::string(toy_test::kCamera) + R"(object "Set" {
    Balloongame { particle = "templates/burst.tpl"  pop = "sprites/toys/pop.png"  ballons = [)" +
              sprites + R"(] }
)" + balloons +
              "}\n");
        frames();
    }
    Balloongame& set() { return component<Balloongame>("Set"); }
    // Calls the button's hook directly, so the balloons need no collider and no pointer position.
    void pop(int i) { component<OnClickButtons>("Set/Ballon" + std::to_string(i)).onPointerDown(); }
    bool up(int i) { return object("Set/Ballon" + std::to_string(i))->activeSelf(); }
    // The sprite is compared by address with an entry of ballons, so the test relies on both being
    // the same loaded asset.
    const engine::Sprite* colour(int i) {
        return component<engine::SpriteRenderer>("Set/Ballon" + std::to_string(i)).sprite.get();
    }
};

TEST_F(Balloons, TheyComeBackTogetherInOneOfTheFirstFourColoursTwoSecondsAfterTheLastExaminedPop) {
    EXPECT_EQ(Balloongame::instance.get(), &set());
    std::set<int> colours;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // A new capture each round keeps the counts below from including lines of earlier rounds.
        toy_test::InfoLog log;
        pop(4);  // the last child is restored but not examined: popping it first decides nothing
        pop(1);
        pop(2);
        frames();
        EXPECT_FALSE(log.contains("vvvvv"));
        pop(3);
        EXPECT_EQ(log.count("vvvvv"), 1);
        // The two waits enclose the delay: still hidden 0.1 s before it ends, back 0.1 s after.
        seconds(Balloongame::kRestoreDelay - 0.1f);
        EXPECT_FALSE(up(1));
        seconds(0.2f);
        EXPECT_TRUE(log.contains("enable"));
        ASSERT_GE(set().k, 0);
        ASSERT_LT(set().k, 4);
        colours.insert(set().k);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_TRUE(up(i)) << i;
            EXPECT_EQ(colour(i), set().ballons[static_cast<size_t>(set().k)].get()) << i;
        }
    }
    // If the four colours are equally likely, twelve equal draws happen about once in four million
    // runs (4 to the power 11).
    EXPECT_GT(colours.size(), 1u) << "the colour is drawn anew each time";
}

TEST_F(Balloons, ABalloonStillUpHoldsTheRestore) {
    toy_test::InfoLog log;
    pop(1);
    pop(3);
    // Three seconds is longer than the two-second delay, so a restore wrongly started by these two
    // pops would show here. Balloon 2 was not popped and holds it back.
    seconds(3);
    EXPECT_FALSE(log.contains("vvvvv"));
    EXPECT_FALSE(up(1));
    EXPECT_FALSE(up(3));
    EXPECT_TRUE(up(2));
    EXPECT_FALSE(set().enable);
}

}  // namespace
