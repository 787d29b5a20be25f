// Convex mesh colliders from files and built-in names, and what bad content does.
#include "platform/core/log.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, MeshCollidersFromObjFilesAndBuiltInsRest) {
    // The vertices span y -0.25 to 0.25, and the object stands at -0.25, so the top is at 0. The
    // single face touches bottom corners alone, so a ray stopping at the top shows that the hull
    // is built from the points.
    content.write("meshes/slab.obj",
                  "# a 4 x 0.5 x 4 slab\nvn 0 1 0\nv -2 -0.25 -2\nv 2 -0.25 -2\nv 2 -0.25 2\nv -2 -0.25 2\n"
                  "v -2 0.25 -2\nv 2 0.25 -2\nv 2 0.25 2\nv -2 0.25 2\nf 1 2 3\n");
    openScene(R"(
object "Slab" { position = (0, -0.25, 0)  MeshCollider { mesh = "meshes/slab.obj" } }
object "Die" { position = (0, 2, 0)  scale = (0.5, 0.5, 0.5)  MeshCollider { mesh = "cube" }  Rigidbody { } }
object "Can" { position = (1, 2, 0)  MeshCollider { mesh = "cylinder" }  Rigidbody { } }
)");
    steps(100);
    // The cube scaled by 0.5 rests at half its height, 0.25; the cylinder reaches 1 below its
    // centre.
    EXPECT_NEAR(engine->find("Die")->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(engine->find("Can")->transform().position().y, 1.0f, 0.02f);
    RaycastHit hit;
    // A corner of the slab away from the die and the can, so the ray meets the slab itself.
    ASSERT_TRUE(world->raycast({-1.5f, 5, -1.5f}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject->name(), "Slab");
    EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f) << "the hull surface is where the points are";
}

TEST_F(PhysicsTest, BadMeshesAreReportedAndLoseNothing) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"meshes/none.obj", nullptr, "neither a built-in shape"},
        {"meshes/empty.obj", "# nothing\nf 1 2 3\n", "has no vertices"},
        {"meshes/broken.obj", "v 1 2 3\nv 1 two 3\n", "meshes/broken.obj:2: a vertex line needs three numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A null text leaves the file unwritten, which makes the case of a missing mesh.
        if (c.text) content.write(c.file, c.text);
        std::string scene = std::string(c.file) + ".scene";  // scene files are cached by path
        content.write(scene, std::string("object \"Rock\" { MeshCollider { mesh = \"") + c.file + "\" } }\n");
        content.write("build.list", "Bad = " + scene + "\n");
        ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
        // Made anew in each round, so the message found below belongs to this file.
        LogCapture log;
        EXPECT_FALSE(engine->scenes().openNow("Bad"));
        std::string all;
        for (const LogLine& l : log.lines()) all += l.text + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        EXPECT_NE(all.find("MeshCollider.mesh"), std::string::npos) << all;
    }

    // The same failure from code: setMesh returns false, the collider stays without a shape, and a
    // later good name still gives it one.
    GameObject* rock = object("Rock", {0, 0, 0});
    auto* mesh = rock->addComponent<MeshCollider>();
    LogCapture log;
    EXPECT_FALSE(mesh->setMesh("meshes/none.obj"));
    RaycastHit hit;
    EXPECT_FALSE(world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit)) << "no mesh, no shape";
    EXPECT_TRUE(mesh->setMesh("sphere"));
    steps(1);
    ASSERT_TRUE(world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    // The ray starts at 5 and the sphere's top is at 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

// Bad values are refused one by one: gravity has two numbers instead of three and sleepLinear is
// negative, so both keep their defaults, while sleepAngular in the same block is taken.
TEST_F(PhysicsTest, BadSettingsAndFieldsKeepDefaults) {
    LogCapture log;
    openScene(R"(
settings { gravity = (0, -1)  sleepLinear = -2  sleepAngular = 0.5 }
object "Floor" { BoxCollider { } }
)");
    EXPECT_EQ(world->gravity(), Vec3(0, -9.81f, 0));
    EXPECT_FLOAT_EQ(world->sleepLinear(), PhysicsWorld::kDefaultSleepLinear);
    EXPECT_FLOAT_EQ(world->sleepAngular(), 0.5f);
    int errors = 0;
    for (const LogLine& l : log.lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 2);

    content.write("worse.scene", "object \"Crate\" { Rigidbody { constraints = [FreezePositionX, Sideways] } }\n");
    content.write("build.list", "Worse = worse.scene\n");
    ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
    EXPECT_FALSE(engine->scenes().openNow("Worse"));
    // Items count from 0, so 'Sideways' is item 1. Its message is the last line but one, as one
    // more line follows it when opening fails.
    EXPECT_NE(log.lines()[log.lines().size() - 2].text.find("item 1: unknown constraint 'Sideways'"), std::string::npos)
        << log.lines()[log.lines().size() - 2].text;
}

}  // namespace
}  // namespace physics_test
