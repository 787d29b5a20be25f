// Transforms, rotations and camera conversions the games lean on.
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/engine.h"

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTripAndAxes) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {350, 200, 10}};
    for (const Vec3& e : cases) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.eulerAngles());
        EXPECT_NEAR(Quat::angle(q, back), 0.0f, 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Turning 90 degrees about y takes forward (+z) to right (+x).
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    // 90 degrees about x takes up to forward.
    expectNear(Quat::euler(90, 0, 0) * Vec3::up(), Vec3::forward());
    expectNear(Quat::lookRotation(Vec3::right()) * Vec3::forward(), Vec3::right());
}

TEST(TransformTest, ParentChainAndReparenting) {
    Engine engine;
    GameObject* parent = engine.createObject("p");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalRotation(Quat::euler(0, 90, 0));
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* child = engine.createObject("c", parent);
    child->transform().setLocalPosition({0, 0, 1});
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), Vec3::right());

    // Keeping the world pose, then not keeping it.
    child->transform().setParent(nullptr, true);
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 2});
    child->transform().setParent(&parent->transform(), false);
    expectNear(child->transform().localPosition(), {12, 0, 0});
    EXPECT_EQ(parent->child(0), child);
    EXPECT_EQ(parent->transform().find("c"), &child->transform());

    // A parent cannot become its own descendant's child.
    parent->transform().setParent(&child->transform());
    EXPECT_EQ(parent->parent(), nullptr);

    child->transform().moveTowards(parent->transform().position(), 1000.0f);
    expectNear(child->transform().position(), parent->transform().position());
}

TEST(TransformTest, RotateAboutOwnAndWorldAxes) {
    Engine engine;
    Transform& t = engine.createObject("o")->transform();
    t.setRotation(Quat::euler(0, 0, 90));  // own x now points up
    t.rotate(Vec3{90, 0, 0}, Space::Self);
    Transform& w = engine.createObject("w")->transform();
    w.setRotation(Quat::euler(0, 0, 90));
    w.rotate(Vec3{90, 0, 0}, Space::World);
    EXPECT_GT(Quat::angle(t.rotation(), w.rotation()), 1.0f) << "own and world axes differ once turned";
    expectNear(w.rotation() * Vec3::right(), Quat::euler(90, 0, 0) * Vec3::up());
}

// The main camera follows cameras as they are enabled, disabled, re-tagged and destroyed; with
// two tagged cameras the first in the scene's order wins, whichever was enabled first.
TEST(CameraTest, TheMainCameraIsTheFirstLiveTaggedOne) {
    Engine engine;
    GameObject* early = engine.createObject("Early");
    early->setActive(false);
    early->setTag("MainCamera");
    Camera* earlyCam = early->addComponent<Camera>();
    GameObject* late = engine.createObject("Late");
    late->setTag("MainCamera");
    Camera* lateCam = late->addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), lateCam) << "an inactive object's camera does not count";
    early->setActive(true);
    EXPECT_EQ(Camera::main(engine), earlyCam) << "first in the scene's order";
    earlyCam->setEnabled(false);
    EXPECT_EQ(Camera::main(engine), lateCam);
    earlyCam->setEnabled(true);
    late->setTag("Untagged");
    EXPECT_EQ(Camera::main(engine), earlyCam);
    early->setTag("Untagged");
    EXPECT_EQ(Camera::main(engine), nullptr);
    late->setTag("MainCamera");
    engine.destroy(late);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(engine), nullptr) << "a destroyed camera is gone";
}

TEST(CameraTest, ScreenViewportWorldConversionsAgree) {
    Engine engine;  // 540 x 960
    GameObject* o = engine.createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition({0, 1, -10});
    Camera* cam = o->addComponent<Camera>();
    ASSERT_EQ(Camera::main(engine), cam);

    Vec3 vp = cam->screenToViewportPoint({270, 480, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
    // The centre of the screen at depth 10 is straight ahead.
    expectNear(cam->screenToWorldPoint({270, 480, 10}), {0, 1, 0});
    Vec3 world{1.5f, 2.0f, 3.0f};
    Vec3 screen = cam->worldToScreenPoint(world);
    expectNear(cam->screenToWorldPoint(screen), world, 1e-3f);
    EXPECT_NEAR(screen.z, 13.0f, 1e-4f);
    // A ray through a point passes through the world point it names.
    Ray ray = cam->screenPointToRay({screen.x, screen.y});
    Vec3 along = ray.pointAt(distance(ray.origin, world));
    expectNear(along, world, 1e-3f);

    cam->orthographic = true;
    cam->orthographicSize = 5;
    expectNear(cam->viewportToWorldPoint({0.5f, 1.0f, 10}), {0, 6, 0});
}

}  // namespace
