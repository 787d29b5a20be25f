// The pointer on colliders: down where the main camera's ray hits, drag and up to the same
// objects wherever the pointer goes.
#include "platform/core/camera.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

// The camera stands at z = -10 and looks along +z, so the ray through the middle of the screen
// runs down the z axis and meets whatever the tests put at x = 0, y = 0.
class PointerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject* cam = object("Camera", {0, 0, -10});
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        centre = {engine->screen().width * 0.5f, engine->screen().height * 0.5f};
    }
    Vec2 centre;
};

TEST_F(PointerTest, DownDragAndUpReachTheObjectPressed) {
    BoxCollider* button = box("Button", {0, 0, 0}, {2, 2, 1});
    auto* log = button->gameObject().addComponent<EventLog>();
    auto* other = box("Other", {4, 0, 0}, {2, 2, 1})->gameObject().addComponent<EventLog>();

    input->pointerDown(centre);
    steps(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"down"}));
    steps(1);
    EXPECT_EQ(log->lines.size(), 1u) << "held still: nothing";
    // The ray through this corner meets neither box, yet the drag and the up still go to Button
    // because it took the press.
    input->pointerMove({10, 10});  // off every collider
    steps(1);
    input->pointerUp();
    steps(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_TRUE(other->lines.empty());

    // A press that starts on nothing picks no object, so the up that follows reaches nobody and
    // the log stays at three lines.
    input->pointerDown({10, 10});  // on nothing
    input->pointerUp({10, 10});
    steps(1);
    EXPECT_EQ(log->lines.size(), 3u);
}

TEST_F(PointerTest, APartOfABodyTellsBothObjects) {
    GameObject* toy = object("Toy", {0, 0, 0});
    toy->addComponent<Rigidbody>()->isKinematic = true;
    auto* toyLog = toy->addComponent<EventLog>();
    GameObject* handle = object("Handle", {0, 0, -1}, toy);
    // The only collider is on the child. The toy hears the press through its Rigidbody, which this
    // collider is part of.
    handle->addComponent<BoxCollider>();
    auto* handleLog = handle->addComponent<EventLog>();
    steps(1);
    input->pointerDown(centre);
    input->pointerUp(centre);
    steps(1);
    EXPECT_EQ(handleLog->lines, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(toyLog->lines, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, IgnoreRaycastLayerIsNotPressed) {
    // The front face of Glass is at z = -2.5 and that of Behind at -0.5, so the glass would take
    // the press if its layer counted.
    BoxCollider* glass = box("Glass", {0, 0, -2}, {2, 2, 1});
    glass->gameObject().setLayer(kIgnoreRaycastLayer);
    auto* behind = box("Behind", {0, 0, 0}, {2, 2, 1})->gameObject().addComponent<EventLog>();
    input->pointerDown(centre);
    steps(1);
    EXPECT_EQ(behind->lines, (std::vector<std::string>{"down"}));
}

}  // namespace
}  // namespace physics_test
