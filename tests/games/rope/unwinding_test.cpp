// The rope package under the turned object: a scripted drag unwinds the rope bend by bend, a
// marker bursts for each lost bend (the one where the rope left it, since the pieces are listed
// from the hanging end), and the level completes when the rope hangs free.
#include <gtest/gtest.h>

#include "games/rope/rotate_object.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/packages/rope/wrapped_rope.h"
#include "tests/games/rope/rope_fixture.h"

using games::rope::RotateObject;

namespace {

constexpr const char* kSpoolScene = R"(
object "Templates" {
    active = false
    object "Marker" { }
    object "CoinFx" { }
    object "StarFx" { }
}
object "Rope" {
    WrappedRope { target = @Spool  bends = 4  radius = 1  degreesPerBend = 90  piecesFromFreeEnd = true }
}
object "Spool" {
    rotation = (0, 180, 0)
    RotateObject { spawner = @Templates/Marker  Coineffect = @Templates/CoinFx  StarEffect = @Templates/StarFx }
}
object "Canvas" {
    GameUIRopUnroll { ingame = @Canvas/InGame }
    object "InGame" { }
    object "LEVELCOMPLETE" { }
}
)";

struct UnwindingTest : ::testing::Test {
    rope_test::Fixture fx{kSpoolScene};
    engine::Vec2 at{270, 600};
    void SetUp() override {
        ASSERT_TRUE(fx.opened()) << fx.errors();
        fx.frames(1);
    }
    RotateObject& spool() { return *fx.component<RotateObject>("Spool"); }
    engine::WrappedRope& rope() { return *fx.component<engine::WrappedRope>("Rope"); }
    bool panelShown() { return fx.object("Canvas/LEVELCOMPLETE")->activeSelf(); }
    // Presses, waits out the hold threshold, then drags by `step` pixels a frame until `done`
    // or `frames` have passed.
    template <class Done>
    void drag(engine::Vec2 step, int frames, Done done) {
        fx.input().pointerDown(at);
        fx.frames(8);
        for (int i = 0; i < frames && !done(); ++i) {
            at = at + step;
            fx.input().pointerMove(at);
            fx.frames(1);
        }
        fx.input().pointerUp(at);
        fx.frames(1);
        at = {270, 600};
    }
};

TEST_F(UnwindingTest, DraggingDownUnwindsBendByBendUntilTheLevelIsComplete) {
    ASSERT_EQ(rope().gameObject().childCount(), 5);
    ASSERT_EQ(spool().totalno, 5);
    // The first marker sits where the rope leaves the spool, the last at the glue point.
    EXPECT_NEAR(engine::distance(spool().cubepose.front(), rope().worldPoint(4)), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::distance(spool().cubepose.back(), rope().worldPoint(0)), 0.0f, 1e-4f);

    // Up winds the rope tighter: nothing comes off.
    drag({0, 10}, 60, [] { return false; });
    EXPECT_EQ(rope().wrappedBends(), 4);
    EXPECT_EQ(spool().totalno, 5);

    // Down pays it out; each lost bend takes the marker that stood on it.
    auto* haptics = fx.engine().service<engine::Haptics>();
    drag({0, -6}, 2000, [&] { return panelShown(); });
    ASSERT_TRUE(panelShown()) << "still " << rope().wrappedBends() << " bends wound";
    EXPECT_TRUE(spool().levelcompleted);
    EXPECT_EQ(rope().gameObject().childCount(), 1);
    EXPECT_EQ(spool().totalno, 1);
    EXPECT_EQ(haptics->record().size(), 4u);
    EXPECT_EQ(fx.countRoots("CoinFx"), 4);
    fx.frames(1);
    EXPECT_NE(fx.object("Spool/Cubes4"), nullptr) << "the glue point's marker stays";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fx.object("Spool/Cubes" + std::to_string(i)), nullptr) << i;
}

TEST_F(UnwindingTest, EachBurstTakesTheMarkerOfTheBendThatCameOff) {
    // Whenever the rope leaves a bend, the front marker is the one standing on that bend, and
    // it is the one that bursts on the next frame.
    fx.input().pointerDown(at);
    fx.frames(8);
    int lost = 0;
    for (int i = 0; i < 2000 && !panelShown(); ++i) {
        const int wrappedBefore = rope().wrappedBends();
        at = at + engine::Vec2{0, -6};
        fx.input().pointerMove(at);
        fx.frames(1);
        if (rope().wrappedBends() == wrappedBefore) continue;
        ASSERT_EQ(rope().wrappedBends(), wrappedBefore - 1) << "one bend at a time at this speed";
        ++lost;
        const engine::Handle<engine::GameObject> front = spool().CubeTransform.front();
        ASSERT_TRUE(front);
        EXPECT_LT(engine::distance(front->transform().position(), rope().worldPoint(wrappedBefore)), 1e-3f) << "bend " << lost;
        fx.frames(1);
        EXPECT_FALSE(spool().CubeTransform.front() == front) << "bend " << lost;
    }
    EXPECT_EQ(lost, 4);
}

}  // namespace
