// The coin of a lost bend: to "firstpos" at its own speed, then to "CoinPos" at 5 units per
// second, then gone; it spins 8 degrees each frame whatever the frame time.
#include <gtest/gtest.h>

#include "games/rope/move_coins.h"
#include "tests/games/rope/rope_fixture.h"

using games::rope::MoveCoins;

namespace {

constexpr const char* kFlightScene = R"(
object "firstpos" { position = (0, 1, 0) }
object "CoinPos" { position = (3, 1, 0) }
object "Coin" {
    position = (0, -1, 0)
    MoveCoins { }
}
)";

struct CoinTest : ::testing::Test {
    rope_test::Fixture fx{kFlightScene};
    void SetUp() override { ASSERT_TRUE(fx.opened()) << fx.errors(); }
    MoveCoins* coin() { return fx.component<MoveCoins>("Coin"); }
    void frame(float dt) { fx.engine().frame(dt); }
};

TEST_F(CoinTest, FliesToTheWaypointThenFasterToTheCounterAndIsGone) {
    const float dt = 0.02f;
    frame(dt);  // start: the two points are found
    ASSERT_NE(coin(), nullptr);
    EXPECT_EQ(coin()->firstpos.get(), fx.object("firstpos"));
    EXPECT_EQ(coin()->movepos.get(), fx.object("CoinPos"));
    // Two units at 2 per second: about a second to the waypoint (less the last 0.1).
    int frames = 1;
    while (!coin()->change && frames < 200) {
        const engine::Vec3 before = coin()->transform().position();
        frame(dt);
        ++frames;
        EXPECT_LE(engine::distance(before, coin()->transform().position()), 2 * dt + 1e-5f);
    }
    EXPECT_NEAR(frames * dt, 0.95f, 0.05f);
    EXPECT_FLOAT_EQ(coin()->speed, 5);
    // Three units at 5 per second to the counter.
    int toCounter = 0;
    while (fx.object("Coin") && toCounter < 200) {
        frame(dt);
        ++toCounter;
    }
    EXPECT_EQ(fx.object("Coin"), nullptr);
    EXPECT_NEAR(toCounter * dt, 0.58f, 0.05f);
}

TEST_F(CoinTest, SpinsEightDegreesAFrameWhateverTheFrameTime) {
    for (float dt : {1.0f / 120.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(dt);
        coin()->transform().setRotation(engine::Quat::identity());
        coin()->change = false;
        coin()->speed = 0;  // hold it in place; the spin does not depend on the flight
        for (int i = 0; i < 5; ++i) frame(dt);
        EXPECT_NEAR(engine::Quat::angle(coin()->transform().rotation(), engine::Quat::euler(0, 40, 0)), 0.0f, 0.05f);
    }
}

TEST(MoveCoins, WithoutItsPointsItOnlySpins) {
    rope_test::Fixture fx(R"(object "Coin" { MoveCoins { } })");
    ASSERT_TRUE(fx.opened()) << fx.errors();
    fx.frames(10);
    auto* coin = fx.component<MoveCoins>("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_NEAR(engine::distance(coin->transform().position(), {}), 0.0f, 1e-6f);
    EXPECT_FALSE(coin->change);
}

}  // namespace
