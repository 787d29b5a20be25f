// The shared pointer offset and what follows it (the rope's loose end and the swaying camera),
// and the two small clean-up components.
//
// The offset is made once per run, and once a run has ended with one, later runs of the same
// process get none: the suite shares one run, and no test before it in this program ends a run
// that made one (ctest runs each test on its own anyway).
#include <gtest/gtest.h>

#include <memory>

#include "games/rope/pointer_offset.h"
#include "games/rope/rotate_camera.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "tests/games/rope/rope_fixture.h"

using games::rope::RopePointerOffset;

namespace {

constexpr const char* kOffsetScene = R"(
object "Loose End" {
    Rigidbody { mass = 0.2  useGravity = false }
    SphereCollider { radius = 0.1 }
    RopeEnd { }
}
object "Target" { position = (1, 2, 3) }
object "Camera" {
    rotation = (10, 20, 0)
    RotateCamera { target = @Target  distance = 4 }
}
)";

struct PointerOffsetTest : ::testing::Test {
    static std::unique_ptr<rope_test::Fixture> run;
    static void SetUpTestSuite() {
        run = std::make_unique<rope_test::Fixture>(kOffsetScene);
        run->frames(1);
    }
    static void TearDownTestSuite() { run.reset(); }
    RopePointerOffset* shared = nullptr;
    void SetUp() override {
        ASSERT_TRUE(run->opened()) << run->errors();
        shared = RopePointerOffset::Instance(run->engine());
        ASSERT_NE(shared, nullptr) << "a run before this suite in the same process ended with the offset";
        shared->offset = {};
    }
};
std::unique_ptr<rope_test::Fixture> PointerOffsetTest::run;

TEST_F(PointerOffsetTest, IsOnePersistentObjectMadeOnFirstUse) {
    engine::GameObject* holder = run->object("(singleton) RopePointerOffset");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->persistent());
    EXPECT_EQ(holder->getComponent<RopePointerOffset>(), shared);
    EXPECT_EQ(RopePointerOffset::Instance(run->engine()), shared);
}

TEST_F(PointerOffsetTest, GathersPointerMovementWithinTwoEachWay) {
    shared->gather(1, 0);
    EXPECT_FLOAT_EQ(shared->offset.x, 0.4f);
    shared->gather(0, 1);
    EXPECT_FLOAT_EQ(shared->offset.y, -0.4f) << "up takes from y";
    for (int i = 0; i < 20; ++i) shared->gather(3, -3);
    EXPECT_FLOAT_EQ(shared->offset.x, 2);
    EXPECT_FLOAT_EQ(shared->offset.y, 2);
    shared->gather(-1, 0);
    EXPECT_FLOAT_EQ(shared->offset.x, 1.6f) << "held at the bound, not beyond it";

    // From the pointer, at every physics step; kept when the pointer stops.
    shared->offset = {};
    run->input().pointerDown({100, 100});
    for (int i = 1; i <= 6; ++i) {
        run->input().pointerMove({100.0f + 2.0f * static_cast<float>(i), 100.0f + 2.0f * static_cast<float>(i)});
        run->frames(1);
    }
    run->input().pointerUp();
    const engine::Vec2 moved = shared->offset;
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_LT(moved.y, 0.0f);
    EXPECT_FLOAT_EQ(moved.x, -moved.y);
    run->frames(5);
    EXPECT_FLOAT_EQ(shared->offset.x, moved.x);
}

TEST_F(PointerOffsetTest, TheLooseEndIsPushedByTheOffset) {
    auto* body = run->component<engine::Rigidbody>("Loose End");
    ASSERT_NE(body, nullptr);
    body->setVelocity({});
    shared->offset = {1, -0.5f};
    run->frames(30);
    // Force (4 x, 0, -4 y) = (4, 0, 2) on a body of mass 0.2: 20 and 10 units per second squared.
    const engine::Vec3 v = body->velocity();
    EXPECT_GT(v.x, 5.0f);
    EXPECT_NEAR(v.z, v.x / 2, 1e-2f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(PointerOffsetTest, TheCameraKeepsItsDistanceAndTiltsAndRollsWithTheOffset) {
    auto* camera = run->component<games::rope::RotateCamera>("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->_startPosition.x, 20, 1e-3f) << "yaw";
    EXPECT_NEAR(camera->_startPosition.y, 10, 1e-3f) << "pitch";
    shared->offset = {1.5f, -2};
    run->frames(1);
    const engine::Quat expected = engine::Quat::euler(10 - 2, 0, 20 + 1.5f);
    EXPECT_LT(engine::Quat::angle(camera->transform().rotation(), expected), 0.01f);
    const engine::Vec3 wanted = engine::Vec3{1, 2, 3} + expected * engine::Vec3{0, 0, -4};
    EXPECT_NEAR(engine::distance(camera->transform().position(), wanted), 0.0f, 1e-4f);
}

TEST(RopeCleanUp, FallenObjectsGoAndRopePiecesLeaveTheRays) {
    rope_test::Fixture fx(R"(
object "Low" { position = (0, -199, 0)  OutDestroyer { } }
object "Lower" { position = (0, -201, 0)  OutDestroyer { } }
object "Piece" { RopeIgnoreLayerResetter { } }
)");
    ASSERT_TRUE(fx.opened()) << fx.errors();
    EXPECT_EQ(fx.object("Piece")->layer(), 0);
    fx.frames(1);
    EXPECT_NE(fx.object("Low"), nullptr);
    EXPECT_EQ(fx.object("Lower"), nullptr);
    EXPECT_EQ(fx.object("Piece")->layer(), engine::kIgnoreRaycastLayer);
    fx.object("Low")->transform().setPosition({0, -200.5f, 0});
    fx.frames(1);
    EXPECT_EQ(fx.object("Low"), nullptr);
}

}  // namespace
