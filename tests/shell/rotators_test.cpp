// The turning props: about the world's vertical, about their own axes, and by stored angles.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/rotators.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;
using shell_testing::ShellTest;

namespace {

float degreesBetween(const engine::Vec3& a, const engine::Vec3& b) {  // unit vectors
    return std::acos(engine::clamp(engine::dot(a, b), -1.0f, 1.0f)) * 180 / 3.14159265f;
}

const char* kProps = R"(
object "World" { rotation = (90, 0, 0)  SimpleRotator { speed = 30 } }
object "Own" { rotation = (90, 0, 0)  RotateMe { dirAxis = (0, 30, 0) } }
object "Spin" { rotation = (0, 10, 0)  Rotate { } }
)";

// One second of frames.
TEST_F(ShellTest, RotatorsTurnAboutTheirAxesAtTheirSpeed) {
    start({{"Props", kProps}});
    open("Props");
    engine::Vec3 worldForward = engine->find("World")->transform().forward();
    engine::Vec3 ownForward = engine->find("Own")->transform().forward();
    frames(60);
    const engine::Vec3 w = engine->find("World")->transform().forward();
    const engine::Vec3 o = engine->find("Own")->transform().forward();
    // Tipped 90 degrees about x, the object's forward points down: a turn about the world's
    // vertical leaves it there, while a turn about the object's own up axis swings it 30 degrees.
    EXPECT_NEAR(degreesBetween(worldForward, w), 0, 0.5f);
    EXPECT_NEAR(degreesBetween(ownForward, o), 30, 0.5f);
    EXPECT_NEAR(degreesBetween(engine::Vec3::up(), engine->find("World")->transform().up()), 90, 0.5f);

    // Rotate keeps its first-frame angles and adds 100 degrees per second to the vertical one.
    EXPECT_NEAR(find<Rotate>()->angle.y, 10 + 100, 0.5f);
    EXPECT_NEAR(engine->find("Spin")->transform().eulerAngles().y, find<Rotate>()->angle.y, 0.01f);
}

}  // namespace
