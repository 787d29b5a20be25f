// Ray casts: masks, distance, triggers, disabled colliders, all hits in order, moved and scaled
// colliders, parts of bodies.
#include <cmath>
#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Four unit boxes in a row along +z, each with its front face half a unit before its centre: Zone
// at 1.5, Near at 4.5, Far at 9.5, Hidden at 14.5. They differ in layer or trigger flag, so the
// name of the first hit tells which filter was applied.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        near = box("Near", {0, 0, 5}, {1, 1, 1});
        far = box("Far", {0, 0, 10}, {1, 1, 1});
        far->gameObject().setLayer(8);
        hidden = box("Hidden", {0, 0, 15}, {1, 1, 1});
        hidden->gameObject().setLayer(kIgnoreRaycastLayer);
        zone = box("Zone", {0, 0, 2}, {1, 1, 1});
        zone->isTrigger = true;
    }
    // Name of the first object hit from the origin along +z, or "" for a miss.
    std::string firstHit(float maxDistance, int mask = kDefaultRaycastLayers, bool triggers = true) {
        RaycastHit hit;
        // The direction has length 2 on purpose: maxDistance must count world units, not multiples
        // of the direction. With 4.4 a ray scaled by the direction would reach 8.8 and wrongly
        // find Near at 4.5.
        if (!world->raycast({0, 0, 0}, {0, 0, 2}, maxDistance, hit, mask, triggers)) return "";
        return hit.gameObject->name();
    }
    BoxCollider *near = nullptr, *far = nullptr, *hidden = nullptr, *zone = nullptr;
};

TEST_F(RaycastTest, HonoursMaskDistanceTriggersAndDisabledColliders) {
    EXPECT_EQ(firstHit(100), "Zone");
    EXPECT_EQ(firstHit(100, kDefaultRaycastLayers, false), "Near");
    EXPECT_EQ(firstHit(4.4f, kDefaultRaycastLayers, false), "") << "Near starts at 4.5";
    // A mask with the single bit 8 lets the ray pass through Zone and Near, which are on other
    // layers.
    EXPECT_EQ(firstHit(100, 1 << 8), "Far");
    EXPECT_EQ(firstHit(100, 1 << kIgnoreRaycastLayer), "Hidden");
    EXPECT_EQ(firstHit(1.4f), "") << "the trigger starts at 1.5";

    RaycastHit hit;
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kDefaultRaycastLayers, false));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // One box goes by its collider, the other by its whole object. No step runs in between, so
    // queries must follow both changes at once, and again when they are undone.
    near->setEnabled(false);
    zone->gameObject().setActive(false);
    EXPECT_EQ(firstHit(100), "Far");
    near->setEnabled(true);
    zone->gameObject().setActive(true);
    EXPECT_EQ(firstHit(100), "Zone");

    std::vector<RaycastHit> all = world->raycastAll({0, 0, 0}, {0, 0, 1}, 100);
    std::vector<std::string> names;
    for (const auto& h : all) names.push_back(h.gameObject->name());
    // Sorted by distance: 1.5, 4.5, 9.5. Hidden is within the 100 units too, but its layer is not
    // in the default mask.
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far"}));
    EXPECT_TRUE(world->raycastAll({0, 0, 0}, {0, 0, 0}, 100).empty()) << "no direction, no ray";
}

TEST_F(RaycastTest, SeesCollidersMovedOrScaledByCodeAfterASync) {
    near->gameObject().transform().setPosition({0, 0, 8});
    world->syncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kDefaultRaycastLayers, false));
    // The centre is at 8 and the half depth is 0.5. Triggers are left out of these casts, or Zone
    // would answer first at 1.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    near->gameObject().transform().setLocalScale({1, 1, 3});
    steps(1);  // a physics step syncs too
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kDefaultRaycastLayers, false));
    // Scale 3 makes the half depth 1.5, so the face is at 8 - 1.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    near->size = {1, 1, 5};  // a plain field change
    steps(1);
    ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kDefaultRaycastLayers, false));
    // Size and scale multiply: 5 * 3 = 15 deep, half of it 7.5, and 8 - 7.5 = 0.5.
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, PartsOfABodyReportTheirOwnColliderAndLayer) {
    GameObject* toy = object("Toy", {5, 0, 0});
    auto* rb = toy->addComponent<Rigidbody>();
    rb->isKinematic = true;
    toy->addComponent<SphereCollider>()->radius = 0.5f;
    // The position is in world space although the arm has a parent: the ray at x = 5 meets its
    // face at z = 3.5, which is 6.5 from the start at z = 10.
    GameObject* arm = object("Arm", {5, 0, 3}, toy);
    auto* armCollider = arm->addComponent<BoxCollider>();
    arm->setLayer(8);
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({5, 0, 10}, {0, 0, -1}, 100, hit));
    EXPECT_EQ(hit.collider, armCollider);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Without layer 8 the ray goes through the arm to the toy's own sphere, whose surface is at z
    // = 0.5. The mask looks at the layer of each part, not at that of the body.
    ASSERT_TRUE(world->raycast({5, 0, 10}, {0, 0, -1}, 100, hit, ~(1 << 8)));
    EXPECT_EQ(hit.gameObject, toy);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsTest, RaysMeetEachShapeWhereItsSurfaceIs) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> make;
        Vec3 origin, direction;
        float distance;  // < 0: no hit
        Vec3 normal;
    };
    // These helpers return functions because the object to fill is made later, in the loop. They
    // capture by value, since the arguments are gone by then.
    auto box = [](Vec3 size) { return [size](GameObject& o) { o.addComponent<BoxCollider>()->size = size; }; };
    auto capsule = [](int axis, float height) {
        return [axis, height](GameObject& o) {
            auto* c = o.addComponent<CapsuleCollider>();
            c->direction = axis;
            c->height = height;
        };
    };
    // All shapes are centred at z = 5. For the ray over the cap, the cap's centre is at x = 1.5 -
    // 0.5 = 1, so the ray at 1.2 passes 0.2 beside it and meets the surface sqrt(0.25 - 0.04) =
    // sqrt(0.21) before z = 5. The normal is that offset divided by the radius 0.5: x = 0.4, z =
    // -sqrt(0.84).
    Case cases[] = {
        {"box turned a quarter about y", box({2, 1, 1}), {0, 0, 0}, {0, 0, 1}, 4.0f, {0, 0, -1}},
        {"box edge on", box({1, 1, 1}), {0.49f, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"sphere grows with the largest scale",
         [](GameObject& o) {
             // The ray runs along z, where the scale is 1, but the radius follows the x scale: 0.5
             // * 2 = 1, so the hit is at 4.
             o.addComponent<SphereCollider>();
             o.transform().setLocalScale({2, 1, 1});
         },
         {0, 0, 0},
         {0, 0, 1},
         4.0f,
         {0, 0, -1}},
        {"sphere from inside", [](GameObject& o) { o.addComponent<SphereCollider>()->radius = 6; }, {0, 0, 0}, {0, 0, 1}, -1, {}},
        {"capsule along x, end on", capsule(0, 3), {-5, 0, 5}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
        {"capsule along x, side on", capsule(0, 3), {0, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"capsule along x, over a cap",
         capsule(0, 3),
         {1.2f, 0, 0},
         {0, 0, 1},
         5.0f - std::sqrt(0.21f),
         {0.4f, 0, -std::sqrt(0.84f)}},
        {"capsule along z, end on", capsule(2, 2), {0, 0, 0}, {0, 0, 1}, 4.0f, {0, 0, -1}},
        {"capsule along z, passing by", capsule(2, 2), {0.6f, 0, 0}, {0, 0, 1}, -1, {}},
        {"hull of a cube",
         [](GameObject& o) {
             o.addComponent<MeshCollider>()->setMesh("cube");
             o.transform().setLocalScale({2, 2, 2});
         },
         {0, 0, 0},
         {0, 0, 1},
         4.0f,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = object("Shape", {0, 0, 5});
        // The rotation hangs on the word "quarter" in the case's name, so renaming that case
        // changes its pose.
        if (std::string(c.what).find("quarter") != std::string::npos) o->transform().setEulerAngles({0, 90, 0});
        c.make(*o);
        RaycastHit hit;
        bool found = world->raycast(c.origin, c.direction, 100, hit);
        EXPECT_EQ(found, c.distance >= 0);
        // The hit's fields are compared only when a hit was both expected and found.
        if (found && c.distance >= 0) {
            EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
            EXPECT_NEAR(hit.normal.x, c.normal.x, 2e-3f);
            EXPECT_NEAR(hit.normal.y, c.normal.y, 2e-3f);
            EXPECT_NEAR(hit.normal.z, c.normal.z, 2e-3f);
        }
        // Every case uses the same place, so the old shape has to go before the next one is made.
        engine->destroy(o);
        steps(1);
    }
}

}  // namespace
}  // namespace physics_test
