// The development launcher: the key "b" throws a copy from above the origin by the launch rule
// measured from the launcher, logs the throw, and removes the copy ten seconds later.
#include "games/rubber/band.h"
#include "games/rubber/launch_velocity.h"
#include "platform/physics/rigidbody.h"
#include "tests/games/rubber/rubber_fixture.h"

using namespace rubber_test;

namespace {

TEST_F(RubberFixture, TheKeyBThrowsATestBand) {
    extraObjects = R"(
object "Launcher" { position = (0, 3, 0)  Band { band = "templates/loose.tpl"  myTarget = @Target } }
)";
    start();
    const auto v = *games::rubber::launchVelocity({0, 3, 0}, {-6, 0, 8}, 9.81f);
    engine::setLogLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    session->input().tapKey("b");
    frames();
    engine::setLogLevel(engine::LogLevel::Warning);
    auto loose = looseBands();
    ASSERT_EQ(loose.size(), 1u);
    EXPECT_TRUE(log.contains("(-3.52, 5.86, 4.69)", engine::LogLevel::Info)) << "the throw is logged";
    const engine::Vec3 got = loose[0]->rb->velocity();
    EXPECT_NEAR(got.x, v.x - 2, 0.2f);
    EXPECT_NEAR(got.z, v.z, 0.05f);
    EXPECT_GT(got.y, v.y * 1.5f) << "twice the height (less a frame of gravity)";
    seconds(9.9f);
    EXPECT_EQ(looseBands().size(), 1u);
    seconds(0.2f);
    EXPECT_TRUE(looseBands().empty()) << "gone after ten seconds";
}

}  // namespace
