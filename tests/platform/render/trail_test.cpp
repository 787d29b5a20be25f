// Trails: points laid after late update, spacing, lifetime, and a line that stays put when its
// object changes parent.
#include <gtest/gtest.h>

#include "platform/render/trail_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// Moves its object in late update: the trail must see where it ended the frame.
struct LateMover : Component {
    Vec3 step{1, 0, 0};
    void lateUpdate() override { transform().setPosition(transform().position() + step); }
};

// Loads one scene for each test and hands out its runner and trail. Both pointers are borrowed
// from the engine's scene, so they are good only while that scene is loaded.
struct TrailTest : RenderFixture {
    TrailRenderer* trail = nullptr;
    GameObject* object = nullptr;
    void SetUp() override {
        // The class registry is global and outlives a single test, so the type is added only when
        // an earlier test has not done it. It must be known before the scene text naming LateMover
        // is read.
        if (!ClassRegistry::global().find("LateMover")) ClassRegistry::global().add<LateMover>("LateMover");
        openScene(R"(
object "Parent" { position = (0, 5, 0) }
object "Other" { position = (100, 0, 0)  rotation = (0, 90, 0) }
object "Runner" {
    TrailRenderer { time = 0.5  minVertexDistance = 0.5  startWidth = 2  endWidth = 0 }
    LateMover { }
})");
        object = engine->find("Runner");
        trail = object->getComponent<TrailRenderer>();
        ASSERT_TRUE(trail);
    }
};

TEST_F(TrailTest, PointsAreLaidWhereLateUpdateLeftTheObject) {
    // The runner starts at x = 0 and late update moves it to 1, so a point laid before late update
    // would show 0 here.
    frames(1);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->getPosition(0), Vec3(1, 0, 0));
    frames(2);
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->getPosition(2), Vec3(3, 0, 0));
}

TEST_F(TrailTest, CloseMovesAddNoPointAndOldPointsFade) {
    object->getComponent<LateMover>()->step = {0.2f, 0, 0};
    // Points land at x = 0.2 (frame 1) and 0.8 (frame 4); frame 3 is only 0.4 from the first
    // point, under the 0.5 spacing.
    frames(5);  // 0.2 apart: a point every third frame at the most
    EXPECT_EQ(trail->positionCount(), 2);
    object->getComponent<LateMover>()->step = {};
    frames(40);  // 0.67 s: everything is older than 0.5 s
    EXPECT_EQ(trail->positionCount(), 1) << "the old points are gone; one lies where the object rests";
    EXPECT_FLOAT_EQ(trail->widthAt(0), 2);
    // The argument is an age in seconds: 0.25 is half of the 0.5 s lifetime, so the width is
    // halfway from 2 to 0.
    EXPECT_FLOAT_EQ(trail->widthAt(0.25f), 1);
    EXPECT_EQ(trail->colorAt(0.5f), trail->endColor);
}

TEST_F(TrailTest, NotEmittingLaysNothingAndClearEmpties) {
    trail->emitting = false;
    frames(3);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    frames(3);
    EXPECT_EQ(trail->positionCount(), 3);
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, NewParentOrNoParentKeepsTheLine) {
    object->getComponent<LateMover>()->step = {};
    object->transform().setPosition({0, 0, 0});
    frames(1);
    object->transform().setPosition({2, 0, 0});
    frames(1);
    ASSERT_EQ(trail->positionCount(), 2);
    // A copy, so later frames cannot change what is compared.
    const auto before = trail->points();

    // The new parent is moved and turned, so points kept relative to a parent would jump here.
    object->transform().setParent(&engine->find("Other")->transform(), true);
    frames(1);
    ASSERT_GE(trail->positionCount(), 2);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(trail->points()[i].position, before[i].position);
    EXPECT_EQ(trail->positionCount(), 2) << "the object did not move in the world";

    object->transform().setParent(nullptr, true);
    object->transform().setPosition({2, 3, 0});
    frames(1);
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->getPosition(0), before[0].position);
    EXPECT_EQ(trail->getPosition(2), Vec3(2, 3, 0));
}

}  // namespace
