// The cutter's drag: when a press starts cutting, how the cutter follows the pointer inside its
// area, where the blade points, and the vibration of every held frame.
#include "platform/input/input.h"
#include "platform/packages/haptics/haptics.h"
#include "tests/games/rubber/rubber_fixture.h"

using namespace rubber_test;
using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

namespace {

// Touches of the frame decide in order: the first that moved says yes, the first that stood
// still says no, touches that began (or ended) are passed over.
TEST_F(RubberFixture, HasMouseMovedWalksTheTouchesInOrder) {
    start();
    engine::Input& in = session->input();
    auto touch = [&](InputEvent::Kind kind, int finger, Vec2 at) { in.queue({kind, at, finger, {}}); };
    EXPECT_FALSE(input().HasMouseMoved()) << "no touches";

    touch(InputEvent::Kind::TouchBegan, 1, {100, 100});
    touch(InputEvent::Kind::TouchBegan, 2, {300, 300});
    frames();
    EXPECT_FALSE(input().HasMouseMoved()) << "touches that only began";

    touch(InputEvent::Kind::TouchMoved, 2, {310, 300});
    frames();
    EXPECT_FALSE(input().HasMouseMoved()) << "the first touch stood still: the walk ends there";

    touch(InputEvent::Kind::TouchMoved, 1, {110, 100});
    frames();
    EXPECT_TRUE(input().HasMouseMoved()) << "the first touch moved";

    touch(InputEvent::Kind::TouchEnded, 1, {110, 100});
    touch(InputEvent::Kind::TouchMoved, 2, {320, 300});
    frames();
    EXPECT_TRUE(input().HasMouseMoved()) << "an ending touch is passed over";
}

TEST_F(RubberFixture, APressCutsOnlyOnceThePointerHasMoved) {
    objectChildren = bandObject("Low", "Horizontal", 2) + bandObject("High", "Horizontal", 2.1f, "materials/red.mat", -2);
    start();
    input().speed = 0;  // the cutter stays where it is, over both bands
    session->input().pointerDown({270, 480});
    frames(10);
    EXPECT_FALSE(input().onHold);
    EXPECT_TRUE(findAny("Object/Low")->activeSelf()) << "a press without movement never cuts";

    session->input().pointerMove({280, 480});
    frames();
    EXPECT_TRUE(input().onHold);
    EXPECT_FALSE(findAny("Object/Low")->activeSelf());
    frames(3);
    EXPECT_TRUE(input().onHold) << "holding still keeps the cut open";
    EXPECT_FALSE(findAny("Object/High")->activeSelf()) << "and cuts what the ray meets next";

    session->input().pointerUp({280, 480});
    frames();
    EXPECT_FALSE(input().onHold);
}

TEST_F(RubberFixture, TheCutterFollowsThePointerInsideItsArea) {
    start();
    input().speed = 120;
    input().speedMul = 0.5f;  // speed x speedMul x frame time = 1: one viewport unit is one world unit
    const Vec3 from = cutter().transform().position();
    drag({27, 48}, 10);  // 0.05 of the screen right and up per frame
    Vec3 at = cutter().transform().position();
    EXPECT_NEAR(at.z - from.z, 0.5f, 1e-3f) << "screen right is world z";
    EXPECT_NEAR(at.y - from.y, 0.5f, 1e-3f) << "screen up is world y";
    EXPECT_EQ(at.x, from.x) << "x never changes";

    input().speed = 6000;
    drag({20, 40}, 10);
    at = cutter().transform().position();
    EXPECT_EQ(at.y, InputManager::kMaxY);
    EXPECT_EQ(at.z, InputManager::kMaxZ);
    drag({-20, -40}, 20);
    at = cutter().transform().position();
    EXPECT_EQ(at.y, InputManager::kMinY);
    EXPECT_EQ(at.z, InputManager::kMinZ);
    EXPECT_EQ(at.x, from.x);
}

TEST_F(RubberFixture, TheBladeFacesAwayFromWhereTheCutterStarted) {
    start();
    input().speed = 120;
    input().speedMul = 0.5f;
    const Vec3 start = cutter().transform().position();
    engine::Transform& pivot = cutter().transform().find("Pivot")->gameObject().transform();
    drag({27, 0}, 20, false);                                 // one unit right
    session->input().pointerMove({270 + 27 * 20, 480 + 96});  // then a step up
    frames();
    const Vec3 away = (cutter().transform().position() - start).normalized();
    EXPECT_NEAR(pivot.right().y, away.y, 1e-3f);
    EXPECT_NEAR(pivot.right().z, away.z, 1e-3f);
    EXPECT_LT(pivot.right().y, 0.2f) << "not the last frame's direction (straight up)";
    session->input().pointerUp();
    frames();
}

TEST_F(RubberFixture, EveryHeldFrameAsksForALightVibration) {
    start();
    auto& haptics = *engine().service<engine::Haptics>();
    haptics.clearRecord();
    drag({0, 0}, 0, false);  // pressed, not moved
    frames(4);
    session->input().pointerMove({300, 480});
    frames(2);
    EXPECT_EQ(haptics.record().size(), 7u);
    for (const auto& r : haptics.record()) EXPECT_EQ(r.kind, engine::HapticKind::Light);
    session->input().pointerUp();
    frames(3);
    EXPECT_EQ(haptics.record().size(), 7u);
}

}  // namespace
