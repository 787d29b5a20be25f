// Turning an object with a finger: the first touch's movement, scaled by the gain and the frame
// time, turns it about the world x and z axes.
#include <gtest/gtest.h>

#include "games/soap/mouse_rotation.h"
#include "tests/games/soap/soap_fixture.h"

namespace {

constexpr const char* kScene = R"(
object "Main Camera" {
    tag = "MainCamera"
    position = (0, 1, -10)
    Camera { }
}
object "Turned" {
    rotation = (0, 30, 0)
    MouseRotationsoapcutting { rotSpeed = 180 }
}
)";

TEST(MouseRotation, AMovingTouchTurnsTheObjectByItsMovement) {
    soap_test::Fixture fx{kScene};
    ASSERT_TRUE(fx.opened()) << fx.errors();
    fx.frames(2);
    engine::Transform& t = fx.object("Turned")->transform();
    const engine::Quat before = t.rotation();

    fx.input().queue({engine::InputEvent::Kind::TouchBegan, {100, 100}, 0, {}});
    fx.frames(1);
    EXPECT_LT(engine::Quat::angle(t.rotation(), before), 1e-4f);  // a touch that only began
    fx.input().queue({engine::InputEvent::Kind::TouchMoved, {130, 80}, 0, {}});
    fx.frames(1);
    // Degrees: pixels x 180 / 18 x 0.017453292 x the frame time.
    const float perPixel = 180.0f / 18.0f * 0.017453292f / 60.0f;
    const engine::Quat expected = engine::Quat::euler(30 * perPixel, 0, -20 * perPixel) * before;
    EXPECT_LT(engine::Quat::angle(t.rotation(), expected), 1e-3f);
    EXPECT_NEAR(fx.component<games::soap::MouseRotationsoapcutting>("Turned")->initialY, 30.0f, 1e-3f);
}

}  // namespace
