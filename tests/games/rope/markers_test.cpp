// The turned object: a marker on every rope piece, markers taken from the front as pieces go,
// the level completed once when one piece is left, and the press that turns it about the
// world's axes only after the hold threshold.
#include <gtest/gtest.h>

#include <string>

#include "games/rope/game_ui.h"
#include "games/rope/rotate_object.h"
#include "platform/core/log.h"
#include "platform/packages/haptics/haptics.h"
#include "tests/games/rope/rope_fixture.h"

using games::rope::RotateObject;

namespace {

// A stand-in rope: "Rope" with `pieces` plain children, one unit apart; the turned object with
// marker, coin and star templates taken from scene objects; the screen and the complete panel.
std::string markerScene(int pieces) {
    return R"(
object "Templates" {
    active = false
    object "Marker" { active = false }
    object "CoinFx" { rotation = (0, 30, 0) }
    object "StarFx" { rotation = (0, 0, 45) }
}
object "Rope" {
    repeat i in 0..)" +
           std::to_string(pieces) + R"( {
        object "Piece${i}" { position = (i, 2, 0) }
    }
}
object "Turned" {
    position = (0, 0, 5)
    RotateObject { spawner = @Templates/Marker  Coineffect = @Templates/CoinFx  StarEffect = @Templates/StarFx }
}
object "Canvas" {
    GameUIRopUnroll { ingame = @Canvas/InGame }
    object "InGame" { }
    object "LEVELCOMPLETE" { }
}
)";
}

struct MarkerTest : ::testing::Test {
    std::unique_ptr<rope_test::Fixture> fx;
    void open(int pieces) {
        fx = std::make_unique<rope_test::Fixture>(markerScene(pieces));
        ASSERT_TRUE(fx->opened()) << fx->errors();
        fx->frames(1);
    }
    RotateObject& turned() { return *fx->component<RotateObject>("Turned"); }
    engine::GameObject& rope() { return *fx->object("Rope"); }
    engine::GameObject* marker(int i) { return fx->object("Turned/Cubes" + std::to_string(i)); }
    bool panelShown() { return fx->object("Canvas/LEVELCOMPLETE")->activeSelf(); }
    size_t vibrations() { return fx->engine().service<engine::Haptics>()->record().size(); }
    // Takes pieces off the end of the rope; they are gone after the next frame.
    void dropPieces(int count) {
        for (int i = 0; i < count; ++i) fx->engine().destroy(rope().child(rope().childCount() - 1 - i));
        fx->frames(1);
    }
};

TEST_F(MarkerTest, FirstFramePutsAMarkerOnEveryPieceAndHidesThePanel) {
    open(4);
    RotateObject& r = turned();
    EXPECT_EQ(r.totalno, 4);
    ASSERT_EQ(r.cubepose.size(), 4u);
    ASSERT_EQ(r.CubeTransform.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(engine::distance(r.cubepose[static_cast<size_t>(i)], {static_cast<float>(i), 2, 0}), 0.0f, 1e-5f);
        engine::GameObject* m = marker(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(r.CubeTransform[static_cast<size_t>(i)].get(), m);
        EXPECT_NEAR(engine::distance(m->transform().position(), r.cubepose[static_cast<size_t>(i)]), 0.0f, 1e-5f);
        EXPECT_TRUE(m->activeSelf()) << "made active while its index is below the piece count";
    }
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(r.levelcompleted);
    EXPECT_EQ(r.levelno, 2);
    EXPECT_EQ(r.ropeParent.get(), &rope());
    // The markers turn with the object.
    r.transform().rotate(engine::Vec3::up(), 90, engine::Space::World);
    EXPECT_GT(engine::distance(marker(3)->transform().position(), r.cubepose[3]), 1.0f);
}

TEST_F(MarkerTest, PiecesLostTogetherTakeMarkersFromTheFrontAsFarAsTheLoopReaches) {
    open(6);
    dropPieces(3);  // the last three pieces of the rope
    ASSERT_EQ(rope().childCount(), 3);
    ASSERT_EQ(vibrations(), 0u);

    fx->frames(1);
    // The loop bound shrinks as markers go: of three lost pieces, two markers go this frame...
    EXPECT_EQ(turned().totalno, 4);
    EXPECT_EQ(vibrations(), 2u);
    EXPECT_EQ(fx->countRoots("CoinFx"), 2);
    EXPECT_EQ(fx->countRoots("StarFx"), 2);
    // ... and they are the first ones, not those at the lost pieces.
    fx->frames(1);  // destroyed objects are gone at the end of their frame
    EXPECT_EQ(marker(0), nullptr);
    EXPECT_EQ(marker(1), nullptr);
    EXPECT_NE(marker(5), nullptr);

    // The third follows on the next frame.
    EXPECT_EQ(turned().totalno, 3);
    EXPECT_EQ(vibrations(), 3u);
    fx->frames(1);
    EXPECT_EQ(marker(2), nullptr);
    for (int i = 3; i < 6; ++i) EXPECT_NE(marker(i), nullptr) << i;
    EXPECT_EQ(turned().CubeTransform.size(), 3u);
    fx->frames(3);
    EXPECT_EQ(vibrations(), 3u) << "nothing more goes while the rope keeps its pieces";
}

TEST_F(MarkerTest, TheBurstsAppearWhereTheFrontMarkerWasWithTheirOwnRotation) {
    open(3);
    turned().transform().setPosition({0, 0, 7});  // the markers move with the object
    const engine::Vec3 front = marker(0)->transform().position();
    dropPieces(1);
    fx->frames(1);
    engine::GameObject* coin = nullptr;
    engine::GameObject* star = nullptr;
    for (const auto& root : fx->engine().roots()) {
        if (root->name().rfind("CoinFx", 0) == 0) coin = root.get();
        if (root->name().rfind("StarFx", 0) == 0) star = root.get();
    }
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(engine::distance(coin->transform().position(), front), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::distance(star->transform().position(), front), 0.0f, 1e-5f);
    EXPECT_LT(engine::Quat::angle(coin->transform().rotation(), engine::Quat::euler(0, 30, 0)), 0.01f);
    EXPECT_LT(engine::Quat::angle(star->transform().rotation(), engine::Quat::euler(0, 0, 45)), 0.01f);
}

TEST_F(MarkerTest, OnePieceLeftCompletesTheLevelOnce) {
    open(3);
    engine::setLogLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    dropPieces(2);
    fx->frames(1);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(turned().levelcompleted);
    EXPECT_FALSE(fx->object("Canvas/InGame")->activeSelf());
    EXPECT_EQ(log.count("Level Completed"), 1);

    // The rope winds on again: the panel stays.
    fx->engine().createObject("Again", &rope());
    fx->engine().createObject("Again", &rope());
    fx->frames(2);
    EXPECT_TRUE(panelShown());
    // And once it is hidden, the rope coming off again does not show it a second time.
    fx->object("Canvas/LEVELCOMPLETE")->setActive(false);
    dropPieces(2);
    fx->frames(2);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(log.count("Level Completed"), 1);
    engine::setLogLevel(engine::LogLevel::None);
}

TEST_F(MarkerTest, ARopeOfOnePieceCompletesOnTheFirstFrame) {
    open(1);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(turned().levelcompleted);
    EXPECT_EQ(turned().totalno, 1);
}

// ---- turning ----

struct TurnTest : MarkerTest {
    const engine::Vec2 centre{270, 480};
    engine::Vec2 at = centre;
    void SetUp() override { open(3); }
    void press() {
        at = centre;
        fx->input().pointerDown(at);
        fx->frames(1);
    }
    // Held frames, each moving the pointer by `step` pixels.
    void hold(int frames, engine::Vec2 step = {}) {
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            fx->input().pointerMove(at);
            fx->frames(1);
        }
    }
    void release() {
        fx->input().pointerUp(at);
        fx->frames(1);
    }
    engine::Quat rotation() { return turned().transform().rotation(); }
};

TEST_F(TurnTest, ATapNeverTurnsAndTheHoldTimerStartsAgainAtEachRelease) {
    const engine::Quat before = rotation();
    for (int tap = 0; tap < 3; ++tap) {
        press();
        hold(3, {0, 15});  // 4 frames held in all: under 0.1 s
        release();
        EXPECT_FLOAT_EQ(turned().timer, 0);
    }
    EXPECT_LT(engine::Quat::angle(rotation(), before), 1e-4f);
    EXPECT_FALSE(turned().dragging);

    press();
    hold(6);  // past the threshold, still
    EXPECT_LT(engine::Quat::angle(rotation(), before), 1e-4f);
    hold(5, {0, 15});
    EXPECT_TRUE(turned().dragging);
    EXPECT_GT(engine::Quat::angle(rotation(), before), 5.0f);
    release();
    EXPECT_FALSE(turned().dragging);
    EXPECT_FLOAT_EQ(turned().timer, 0);
}

TEST_F(TurnTest, DragsTurnAboutTheWorldAxesWhateverTheObjectsPose) {
    struct Case {
        const char* what;
        engine::Vec3 pose;  // Euler degrees before the drag
        engine::Vec2 step;  // pixels in one frame
        engine::Vec3 axis;  // expected world axis
        float sign;
    };
    const Case cases[] = {
        {"up, unturned", {0, 0, 0}, {0, 30}, engine::Vec3::right(), 1},
        {"up, turned about y", {0, 90, 0}, {0, 30}, engine::Vec3::right(), 1},
        {"up, tilted", {35, -20, 60}, {0, 30}, engine::Vec3::right(), 1},
        {"right, unturned", {0, 0, 0}, {30, 0}, engine::Vec3::up(), -1},
        {"right, tilted", {35, -20, 60}, {30, 0}, engine::Vec3::up(), -1},
        {"down", {0, 90, 0}, {0, -30}, engine::Vec3::right(), -1},
    };
    // 30 pixels are 3 units of "Mouse X" or "Mouse Y"; times 55 and the frame time.
    const float degrees = 55.0f * (1.0f / 60.0f) * 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        turned().transform().setEulerAngles(c.pose);
        press();
        hold(7);
        const engine::Quat before = rotation();
        hold(1, c.step);
        const engine::Quat expected = engine::Quat::angleAxis(c.sign * degrees, c.axis) * before;
        EXPECT_LT(engine::Quat::angle(rotation(), expected), 0.01f);
        release();
    }
}

}  // namespace
