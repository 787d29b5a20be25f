// The three marks and the ground, through real contacts of the physics world: a mark follows
// the pieces touching it and shows its indicator; covered marks start the bar about two seconds
// later and an uncovered one empties it; the ground counts a piece once and re-tags it.
#include "games/popcorn/ticks.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "tests/games/popcorn/popcorn_fixture.h"

using games::popcorn::Ticks;
using popcorn_test::PopcornFixture;

namespace {

// A mark volume named `name` at `x`; its indicators are the level flow's.
std::string mark(const std::string& name, float x) {
    return "object \"" + name + "\" { position = (" + std::to_string(x) +
           ", 0, 0)  Ticks { IGU = @Flow  tick1 = @Marks/T1  tick2 = @Marks/T2  tick3 = @Marks/T3 }"
           "  BoxCollider { isTrigger = true  size = (0.3, 0.3, 0.3) } }\n";
}
// A piece at `x`, resting where it is (the tests turn gravity off).
std::string piece(const std::string& name, float x, const std::string& tag = "PopCorn") {
    return "object \"" + name + "\" { tag = \"" + tag + "\"  position = (" + std::to_string(x) +
           ", 0, 0)  Rigidbody { mass = 0.02 }  SphereCollider { radius = 0.1 } }\n";
}

struct MarksTest : PopcornFixture {
    Ticks& ticks(const std::string& name) { return *find(name)->getComponent<Ticks>(); }
    void place(const std::string& name, float x) {
        find(name)->transform().setPosition({x, 0, 0});
        frames(3);
    }
    float bar() { return find("Bar")->getComponent<engine::UiImage>()->fillAmount(); }
};

}  // namespace

TEST_F(MarksTest, AMarkFollowsThePiecesTouchingIt) {
    open(std::string(popcorn_test::kLevelFlow) + mark("tick1", 0) + mark("odd", 5) + piece("Piece", 10) +
             piece("Plain", -10, "Untagged"),
         "gravity = (0, 0, 0)");
    frames(3);
    EXPECT_EQ(ticks("tick1").tick, 0);

    place("Piece", 0);
    EXPECT_EQ(ticks("tick1").tick, 1);
    EXPECT_TRUE(shown("Marks/T1/Shown"));
    EXPECT_TRUE(flow().isInvoking("levelcomplete")) << "every touch step asks for a check";

    place("Piece", 10);
    EXPECT_EQ(ticks("tick1").tick, 0);
    EXPECT_FALSE(shown("Marks/T1/Shown"));

    place("Plain", 0);
    EXPECT_EQ(ticks("tick1").tick, 0) << "only pieces tagged PopCorn cover a mark";

    // A mark of another name counts as covered but has no indicator to show.
    place("Piece", 5);
    EXPECT_EQ(ticks("odd").tick, 1);
    EXPECT_FALSE(shown("Marks/T1/Shown") || shown("Marks/T2/Shown") || shown("Marks/T3/Shown"));
}

TEST_F(MarksTest, CoveredMarksStartTheBarTwoSecondsLaterAndAnUncoveredOneEmptiesIt) {
    open(std::string(popcorn_test::kLevelFlow) + mark("tick1", -2) + mark("tick2", 0) + mark("tick3", 2) + piece("P1", -2) +
             piece("P2", 0) + piece("P3", 2),
         "gravity = (0, 0, 0)");
    seconds(1.9f);
    EXPECT_FALSE(flow().startfill) << "check after 1 s, test 1 s after that";
    seconds(0.3f);
    ASSERT_TRUE(flow().startfill);
    seconds(1);
    const float filled = bar();
    EXPECT_GT(filled, 0);

    // The piece leaves mark 3: the tests already on their way find its indicator hidden.
    place("P3", 8);
    seconds(1.1f);
    EXPECT_FALSE(flow().startfill);
    EXPECT_EQ(bar(), 0);
    seconds(2);
    EXPECT_FALSE(flow().startfill) << "an uncovered mark schedules no further test";

    place("P3", 2);
    seconds(2.2f);
    EXPECT_TRUE(flow().startfill);
}

TEST_F(MarksTest, AMarkWithAnotherNameCountsButItsMissingIndicatorKeepsTheBarEmpty) {
    open(std::string(popcorn_test::kLevelFlow) + mark("tick1", -2) + mark("tick2", 0) + mark("odd", 2) + piece("P1", -2) +
             piece("P2", 0) + piece("P3", 2),
         "gravity = (0, 0, 0)");
    seconds(4);
    ASSERT_EQ(flow().ticks.size(), 3u);
    EXPECT_FALSE(flow().startfill);
    EXPECT_EQ(bar(), 0);
}

TEST_F(MarksTest, TheGroundCountsAPieceOnceAndReTagsIt) {
    open(std::string(popcorn_test::kLevelFlow) + R"(
object "Floor" { position = (0, -0.5, 0)  BoxCollider { size = (20, 1, 20)  bounciness = 1 } }
object "Ground" { position = (0, 0.35, 0)  ground { }  BoxCollider { isTrigger = true  size = (20, 0.2, 20) } }
object "First" {
    tag = "PopCorn"  position = (0, 2, 0)
    Rigidbody { mass = 0.02  constraints = [FreezeRotationX, FreezePositionZ] }
    SphereCollider { radius = 0.1  bounciness = 1 }
}
)");
    seconds(1);
    EXPECT_EQ(flow().Popcornfallcount, 1);
    EXPECT_TRUE(find("First")->compareTag("Untagged"));
    EXPECT_EQ(find("First")->getComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::None);
    EXPECT_TRUE(shown("Fallen/Slot0/Shown"));

    // It bounces back up through the ground and down again: still one.
    float highest = 0;
    for (int f = 0; f < 180; ++f) {
        frames();
        highest = std::max(highest, find("First")->transform().position().y);
    }
    EXPECT_GT(highest, 0.6f) << "the piece should leave the ground volume on its bounce";
    EXPECT_EQ(flow().Popcornfallcount, 1);

    engine::GameObject* second = engine().instantiate(*find("First"));
    second->setTag("PopCorn");
    second->transform().setPosition({1, 2, 0});
    seconds(1);
    EXPECT_EQ(flow().Popcornfallcount, 2);
    EXPECT_TRUE(shown("Fallen/Slot1/Shown"));
    EXPECT_FALSE(shown("Fallen/Slot2/Shown"));
}
