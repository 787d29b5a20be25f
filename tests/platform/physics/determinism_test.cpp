// Two runs of one scene with one seed give the same poses, bit for bit, and the same world
// fingerprint.
#include <cstdint>
#include <cstring>

#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Scatters its object a little with the engine's random generator, then lets it fall.
class Scatter : public Component {
public:
    // The draws come from the generator that the engine's objects share, so each offset depends on
    // the seed and on how many draws came before. Equal runs therefore also need the objects to
    // wake in the same order.
    void awake() override {
        Random& r = engine().random();
        Vec3 p = transform().position();
        transform().setPosition({p.x + r.range(-0.2f, 0.2f), p.y, p.z + r.range(-0.2f, 0.2f)});
        transform().setRotation(Quat::euler(r.range(0.0f, 360.0f), r.range(0.0f, 360.0f), 0));
    }
};

// Boxes and balls fall in a crowd onto a tilted, bouncy ramp, so a small difference early on would
// spread through many contacts. The balls' capsules are triggers, which adds overlaps without
// pushing.
constexpr const char* kPile = R"(
object "Floor" { position = (0, -0.5, 0)  BoxCollider { size = (6, 1, 6) } }
object "Ramp" { position = (0, 1, 0)  rotation = (0, 0, 20)  BoxCollider { size = (3, 0.2, 3)  bounciness = 0.3 } }
repeat i in 0..6, j in 0..5 {
    object "Box${i}_${j}" {
        position = (i * 0.4 - 1.2, 2 + j * 0.6, 0.3 * j - 0.6)
        BoxCollider { size = (0.3, 0.3, 0.3) }
        Rigidbody { }
        Scatter { }
    }
    object "Ball${i}_${j}" {
        position = (i * 0.4 - 1.0, 2.3 + j * 0.6, 0.6 - 0.3 * j)
        SphereCollider { radius = 0.15 }
        CapsuleCollider { radius = 0.1  height = 0.6  direction = 0  isTrigger = true }
        Rigidbody { angularDrag = 0.5 }
        Scatter { }
    }
}
)";

// Seven floats for each root object, in the order of the roots; children are left out, and the
// pile has none.
std::vector<float> poses(Engine& engine) {
    std::vector<float> out;
    for (const auto& root : engine.roots()) {
        Vec3 p = root->transform().position();
        Quat q = root->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

class DeterminismTest : public PhysicsTest {
protected:
    std::vector<float> run() {
        // The test framework has already called this once; calling it again replaces the engine,
        // so no state of an earlier run is carried over.
        SetUp();  // a fresh engine on the same content
        openScene(kPile);
        start = poses(*engine);
        steps(1);
        worldAtFirstStep = PhysicsWorld::of(*engine)->fingerprint();
        steps(149);
        world = PhysicsWorld::of(*engine)->fingerprint();
        return poses(*engine);
    }
    std::vector<float> start;
    // This world is a fingerprint and hides the fixture's pointer of the same name, which is why
    // run() asks PhysicsWorld::of for the world.
    std::uint32_t worldAtFirstStep = 0, world = 0;
};

TEST_F(DeterminismTest, SameSceneAndSeedGiveTheSamePosesBitForBit) {
    // The registry outlives a single test, so the class is added once, and before a scene names
    // it.
    if (!ClassRegistry::global().find("Scatter")) ClassRegistry::global().add<Scatter>("Scatter");
    std::vector<float> first = run();
    const std::uint32_t firstWorld = world;
    std::vector<float> second = run();
    EXPECT_EQ(world, firstWorld) << "the same steps give the same fingerprint";
    EXPECT_NE(world, worldAtFirstStep) << "the fingerprint follows the bodies' poses";
    ASSERT_EQ(first.size(), second.size());
    // Guards the comparison below against passing on an empty or tiny scene.
    ASSERT_GT(first.size(), 100u);
    // Compares bytes, so even 0 and -0, which == treats as equal, would count as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_NE(first, start) << "the pile has moved";
}

}  // namespace
}  // namespace physics_test
