// The spawner: one piece per held frame from one of three nozzles, into the container, pushed
// along the first direction flag set; the pop sound and haptic pulse on their own cadence.
#include <set>

#include "games/popcorn/spawner.h"
#include "platform/core/log.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/physics/rigidbody.h"
#include "tests/games/popcorn/popcorn_fixture.h"

using games::popcorn::Spawner;
using popcorn_test::PopcornFixture;

namespace {

struct SpawnerTest : PopcornFixture {
    Spawner& spawner() { return *find("Spawner")->getComponent<Spawner>(); }
    std::vector<engine::GameObject*> pieces() {
        std::vector<engine::GameObject*> out;
        for (const auto& child : find("Box")->children())
            if (child->compareTag("PopCorn")) out.push_back(child.get());
        return out;
    }
    // Frames counted from the first held one (1) at which haptic pulses were asked for.
    std::vector<int> pulseFrames(int firstHeldFrame) {
        std::vector<int> out;
        for (const auto& r : engine().service<engine::Haptics>()->record()) out.push_back(r.frame - firstHeldFrame + 1);
        return out;
    }
};

}  // namespace

TEST_F(SpawnerTest, TenHeldFramesPourTenPiecesAndPopOnFramesTwoAndEight) {
    open(std::string(popcorn_test::kLevelFlow) + popcorn_test::kSpawner, "gravity = (0, 0, 0)");
    frames();
    input().pointerDown({270, 480});
    const int first = engine().time().frameCount + 1;
    // Each new piece starts at a nozzle and belongs to the container; k is drawn from [0, 3).
    std::set<float> nozzlesUsed;
    for (int f = 0; f < 10; ++f) {
        frames();
        engine::GameObject* newest = find("Box")->children().back().get();
        EXPECT_NEAR(newest->transform().position().y, 3.0f, 1e-4f);
        nozzlesUsed.insert(newest->transform().position().x);
    }
    EXPECT_EQ(nozzlesUsed, (std::set<float>{-0.5f, 0.0f, 0.5f}));
    ASSERT_EQ(pieces().size(), 10u);
    EXPECT_EQ(pulseFrames(first), (std::vector<int>{2, 8}));
    EXPECT_EQ(playsOf("sounds/pop.wav"), 2);
    EXPECT_FALSE(shown("Hold")) << "pouring hides the hint";

    // Letting go stops the pour but not the countdown: the next hold pops on its fourth frame.
    input().pointerUp({270, 480});
    frames(5);
    EXPECT_EQ(pieces().size(), 10u);
    input().pointerDown({270, 480});
    frames(6);
    EXPECT_EQ(pulseFrames(first).back(), 10 + 5 + 4);
    EXPECT_EQ(playsOf("sounds/pop.wav"), 3);

    // Once the level flow stops it, holding pours nothing.
    spawner().createpopcorn = false;
    frames(5);
    EXPECT_EQ(pieces().size(), 16u);
}

TEST_F(SpawnerTest, ThePushFollowsTheFirstFlagSet) {
    struct Case {
        const char* flags;
        engine::Vec3 direction;
    };
    const Case cases[] = {
        {"", {0, 0, 0}},
        {"left = true", {-1, 0, 0}},
        {"right = true", {1, 0, 0}},
        {"up = true", {0, 1, 0}},
        {"down = true", {0, -1, 0}},
        {"down = true  up = true  right = true", {1, 0, 0}},
        {"left = true  right = true", {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Impulse = Speed x frame time; with mass 0.02 and 1/60 s, Speed 2.4 gives 2 m/s.
        std::string spawner = popcorn_test::kSpawner;
        spawner.replace(spawner.find("Shape = @Box"), 12, std::string("Shape = @Box  Speed = 2.4  ") + c.flags);
        open(spawner, "gravity = (0, 0, 0)");
        frames();
        input().pointerDown({270, 480});
        frames();
        input().pointerUp({270, 480});
        frames(3);
        ASSERT_EQ(pieces().size(), 1u);
        const engine::Vec3 v = pieces()[0]->getComponent<engine::Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, 2 * c.direction.x, 1e-3f);
        EXPECT_NEAR(v.y, 2 * c.direction.y, 1e-3f);
        EXPECT_NEAR(v.z, 0, 1e-3f);
    }
}

TEST_F(SpawnerTest, WithoutThreeNozzlesItSaysSoOnceAndPoursNothing) {
    engine::LogCapture log;
    open(R"(
object "Spawner" {
    Spawner { PopCorn = "templates/piece.tpl"  Shape = @Box }
    object "OnlyNozzle" { }
}
object "Box" { Shape { } }
)");
    input().pointerDown({270, 480});
    frames(10);
    EXPECT_TRUE(find("Box")->children().empty());
    EXPECT_EQ(log.count("needs 3 nozzle children, has 1"), 1);
}
