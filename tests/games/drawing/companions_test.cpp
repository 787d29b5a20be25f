// The drawing scenes' companions: the drag at constant height, the opening camera move and the
// grass blade.
#include "games/drawing/camera_anim.h"
#include "games/drawing/drag.h"
#include "tests/games/drawing/drawing_fixture.h"

namespace {

using drawing_testing::DrawingTest;

// The camera looks down at 45 degrees, so the point under the pointer at a fixed depth changes
// height as the pointer moves: the drag must keep the object's own height anyway.
const char* kDragScene = R"(
object "Cam" { tag = "MainCamera"  position = (0, 10, -10)  rotation = (45, 0, 0)  Camera { } }
object "Box" { position = (0, 1, 0)  BoxCollider { }  Drag { } }
)";

TEST_F(DrawingTest, DragFollowsSlowlyAtTheObjectsHeightUntilReleased) {
    build({{"Drag", kDragScene}});
    open("Drag");
    frames(1);
    engine::GameObject* box = object("Box");
    const engine::Vec2 grab = screenOf(box->transform().position());
    input().pointerDown(grab);
    frames(1);
    input().pointerMove(grab + engine::Vec2{0, 200});  // up the screen: further away and higher
    frames(60);
    auto* drag = box->getComponent<games::drawing::Drag>();
    const engine::Vec3 p = box->transform().position();
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(drag->mousePos.y, 1);
    EXPECT_GT(drag->mousePos.z, 2) << "the target is well up the table";
    // 0.3 x frame time of the way per frame: after a second about a quarter of it.
    const float expected = 1 - std::pow(1 - games::drawing::Drag::kFollowRate * kFrame, 60.0f);
    EXPECT_NEAR(p.z / drag->mousePos.z, expected, 0.03);

    input().pointerUp();
    frames(1);
    const engine::Vec3 released = box->transform().position();
    frames(30);
    EXPECT_EQ(box->transform().position(), released) << "the follow stops with the drag";
}

const char* kOpeningScene = R"(
object "Opening" {
    tag = "MainCamera"
    position = (0, 4, -10)
    Camera { }
    CameraAnim { FinalPosition = @Final  Canvas = @Canvas }
}
object "Final" { tag = "MainCamera"  active = false  position = (0, 10, 0)  rotation = (90, 0, 0)  Camera { } }
object "Canvas" { active = false }
)";

TEST_F(DrawingTest, TheOpeningCameraGlidesAndHandsOverAfterSevenSeconds) {
    build({{"Opening", kOpeningScene}});
    open("Opening");
    frames(1);
    engine::GameObject* opening = object("Opening");
    const engine::Vec3 target{0, 10, 0};
    const float startDistance = engine::distance(opening->transform().position(), target);
    seconds(1);
    // 0.8 x frame time of the way each frame.
    const float expected = std::pow(1 - games::drawing::CameraAnim::kGlideRate * kFrame, 60.0f);
    EXPECT_NEAR(engine::distance(opening->transform().position(), target) / startDistance, expected, 0.02);
    EXPECT_LT(engine::Quat::angle(opening->transform().rotation(), engine::Quat::euler(90, 0, 0)), 90 * 0.6f);

    seconds(5.8f);  // 6.8 s in
    EXPECT_TRUE(opening->activeSelf());
    EXPECT_FALSE(object("Final")->activeSelf());
    EXPECT_FALSE(object("Canvas")->activeSelf());
    seconds(0.3f);
    EXPECT_FALSE(opening->activeSelf());
    EXPECT_TRUE(object("Final")->activeSelf());
    EXPECT_TRUE(object("Canvas")->activeSelf());
    EXPECT_EQ(engine::Camera::main(engine())->gameObject().name(), "Final");
}

// A kinematic blade swept through a grass tuft and a stone.
const char* kGrassScene = R"(
object "Blade" {
    position = (-3, 0, 0)
    Rigidbody { isKinematic = true  useGravity = false }
    BoxCollider { isTrigger = true  size = (0.4, 0.4, 0.4) }
    CutGrass { }
}
object "Tuft" { tag = "grass"  position = (-1, 0, 0)  BoxCollider { size = (0.3, 0.3, 0.3) } }
object "Stone" { position = (1, 0, 0)  BoxCollider { size = (0.3, 0.3, 0.3) } }
)";

TEST_F(DrawingTest, TheBladeHidesGrassAndOnlyLogsAnythingElse) {
    build({{"Grass", kGrassScene}});
    open("Grass");
    engine::setLogLevel(engine::LogLevel::Info);  // the blade's lines are information
    engine::LogCapture log;
    engine::GameObject* blade = object("Blade");
    for (int i = 0; i <= 60; ++i) {
        blade->transform().setPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
        frames(1);
    }
    EXPECT_FALSE(object("Tuft")->activeSelf());
    EXPECT_TRUE(object("Stone")->activeSelf());
    EXPECT_EQ(log.count("other is Tuft"), 1);
    EXPECT_EQ(log.count("other is Stone"), 1);
}

}  // namespace
