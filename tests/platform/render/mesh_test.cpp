// Meshes: the built-in shapes, .obj files with blend shapes, and blend weights on renderers.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/obj_mesh.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// Checks mesh data from its two sources, generated shapes and parsed .obj text, and then the
// deformed mesh that a SkinnedMeshRenderer builds from it. The shape and parser tests call their
// functions directly, while the skinned tests open a scene. Blend shapes are stored as differences
// from the base vertices, and a weight of 100 applies the full difference. The renderer writes its
// result to a separate mesh, so the shared one keeps its vertices.
TEST(BuiltinMeshes, EveryShapeIsWholeWithItsUsualSize) {
    struct Case {
        const char* name;
        Vec3 size;
    };
    // Sizes are full extents along x, y and z. The flat shapes have a zero axis: y for the plane,
    // z for the quad.
    const Case cases[] = {{"cube", {1, 1, 1}},    {"sphere", {1, 1, 1}}, {"cylinder", {1, 2, 1}},       {"capsule", {1, 2, 1}},
                          {"plane", {10, 0, 10}}, {"quad", {1, 1, 0}},   {"torus", {1.4f, 0.4f, 1.4f}}, {"cone", {1, 1, 1}}};
    for (const Case& c : cases) {
        auto m = makeBuiltinMesh(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_TRUE(isBuiltinMesh(c.name));
        EXPECT_EQ(m->validate(), "") << c.name;
        EXPECT_GT(m->triangleCount(), 0) << c.name;
        EXPECT_EQ(m->normals.size(), m->positions.size()) << c.name;
        Vec3 size = m->boundsMax() - m->boundsMin();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-3f) << c.name << " axis " << k;
        for (const Vec3& n : m->normals) EXPECT_NEAR(n.length(), 1.0f, 1e-3f) << c.name;
        // "squash" must be the first blend shape of every listed shape; the skinned tests set it
        // by index 0.
        EXPECT_EQ(m->blendShapeIndex("squash"), 0) << c.name;
    }
    EXPECT_EQ(makeBuiltinMesh("teapot"), nullptr);
    EXPECT_NE(makeBuiltinMesh("cube")->id(), makeBuiltinMesh("cube")->id()) << "each call makes a new mesh";
}

TEST(ObjMeshes, FacesCornersAndBlendShapes) {
    // A square of two corners shared by two triangles, and a quad face split in two.
    const char* text = R"(# a square
o Square
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
f 1/1/1 2/2/1 3/3/1 4/4/1
#blend lift
v 0 0 0
v 1 0 0
v 1 2 0
v 0 2 0
#blend push
v 0 0 1
v 1 0 1
v 1 1 1
v 0 1 1
vn 0 0 1
)";
    // The indices in the text count from 1. Its blend sections give whole target positions, and
    // the parser subtracts the base vertex from each.
    std::string error;
    auto m = parseObj(text, "square.obj", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->validate(), "");
    // Corners with the same v/vt/vn indices become one vertex, so the two triangles use four
    // vertices and not six.
    EXPECT_EQ(m->vertexCount(), 4);
    EXPECT_EQ(m->triangleCount(), 2);
    ASSERT_EQ(m->blendShapeCount(), 2);
    EXPECT_EQ(m->blendShapes[0].name, "lift");
    // Vertex 2 moves from (1, 1, 0) to (1, 2, 0), which is stored as (0, 1, 0).
    EXPECT_EQ(m->blendShapes[0].deltaPositions[2], Vec3(0, 1, 0));
    EXPECT_EQ(m->blendShapes[0].deltaPositions[0], Vec3(0, 0, 0));
    // "lift" has no 'vn' line, so its normal differences stay empty instead of being filled with
    // zeros.
    EXPECT_TRUE(m->blendShapes[0].deltaNormals.empty());
    // The base normal is (0, 0, -1) and the target (0, 0, 1), so the difference is (0, 0, 2).
    EXPECT_EQ(m->blendShapes[1].deltaNormals[0], Vec3(0, 0, 2));
    EXPECT_EQ(m->uvs[2], Vec2(1, 1));
}

TEST(ObjMeshes, NegativeIndicesAndMissingNormals) {
    std::string error;
    // Negative indices count back from the latest vertex: with three read, -3 is the first and -1
    // the last.
    auto m = parseObj("v 0 0 0\nv 1 0 0\nv 0 0 1\nf -3 -2 -1\n", "tri.obj", error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->normals.size(), 3u);
    // The triangle lies in the plane y = 0, so its normal points along y. The absolute value
    // leaves open which side it faces.
    EXPECT_NEAR(std::fabs(m->normals[0].y), 1.0f, 1e-5f) << "normals are computed when the file has none";
}

TEST(ObjMeshes, DamagedFilesNameTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"v 0 0\n", "tri.obj:1: 'v' needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "tri.obj:4: face corner '9' refers to a missing element"},
        {"v 0 0 0\nf 1 1\n", "at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/x 2 3\n", "bad face corner"},
        {"v 0 0 0\n", "no faces"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n#blend a\nv 0 0 0\n", "blend shape 'a' has 1 'v' lines, the mesh has 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n#blend a\nf 1 2 3\n", "only 'v' and 'vn'"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n#blend\n", "needs a shape name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseObj(c.text, "tri.obj", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " gave: " << error;
    }
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
struct SkinnedTest : RenderFixture {};

TEST_F(SkinnedTest, WeightsAreKeptBeyondTheUsualRangeAndDeformTheMesh) {
    // Capturing starts before the scene opens, so the later "out of range" check covers the loaded
    // weight as well as those set in the loop.
    LogCapture log;
    openScene(R"(object "Blob" { SkinnedMeshRenderer { mesh = "sphere"  blendShapeWeights = [30] } })");
    auto* s = component<SkinnedMeshRenderer>("Blob");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->getBlendShapeWeight(0), 30);
    const Mesh& base = *s->sharedMesh();
    // The height is saved as a number before any weight changes, so the check after the loop can
    // tell whether the shared mesh was altered.
    const float baseTop = base.boundsMax().y;

    // Weights outside 0 to 100 extrapolate instead of being clamped: 120 leaves 0.4 of the top's
    // height and -20 raises it to 1.1.
    for (float w : {0.0f, 50.0f, 100.0f, 120.0f, -20.0f}) {
        s->setBlendShapeWeight(0, w);
        EXPECT_FLOAT_EQ(s->getBlendShapeWeight(0), w) << "kept as given";
        const Mesh* d = s->deformedMesh();
        ASSERT_TRUE(d);
        // "squash" halves the height at 100: the top goes down by w/100 of half the height.
        EXPECT_NEAR(d->boundsMax().y, baseTop * (1 - 0.5f * w / 100), 1e-4f) << "weight " << w;
        EXPECT_EQ(d->triangleCount(), base.triangleCount());
    }
    s->setBlendShapeWeight(0, 0);
    // With every weight at zero no deformed copy is returned, so callers may receive the shared
    // mesh and must not write to it.
    EXPECT_EQ(s->deformedMesh(), s->sharedMesh().get()) << "no weight: the shared mesh itself";
    EXPECT_EQ(base.boundsMax().y, baseTop) << "the shared mesh never changes";

    EXPECT_FALSE(log.contains("out of range"));
    // A bad index logs an error and is otherwise ignored, and reading it back gives 0.
    s->setBlendShapeWeight(3, 50);
    EXPECT_TRUE(log.contains("blend shape index 3 out of range", LogLevel::Error));
    EXPECT_EQ(s->getBlendShapeWeight(3), 0);
}

TEST_F(SkinnedTest, DeformedMeshIsRebuiltOnlyAfterAChange) {
    openScene(R"(object "Blob" { SkinnedMeshRenderer { mesh = "cube"  blendShapeWeights = [100] } })");
    auto* s = component<SkinnedMeshRenderer>("Blob");
    const Mesh* d = s->deformedMesh();
    // The version number reveals a rebuild. Asking again with nothing changed must leave it alone.
    unsigned v = d->version();
    s->deformedMesh();
    EXPECT_EQ(d->version(), v);
    // The weight is already 100, so setting it must not count as a change; the move to 60 below
    // must.
    s->setBlendShapeWeight(0, 100);
    s->deformedMesh();
    EXPECT_EQ(d->version(), v) << "the same weight again";
    s->setBlendShapeWeight(0, 60);
    EXPECT_NE(s->deformedMesh()->version(), v);
}

TEST_F(SkinnedTest, ObjFileFromContent) {
    // The "up" shape raises each vertex by 1 in y. The base's lowest y is 0, so at weight 100 the
    // lowest is 1.
    content.write("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n#blend up\nv 0 1 0\nv 1 1 0\nv 0 2 0\n");
    openScene(R"(object "T" { SkinnedMeshRenderer { mesh = "meshes/tri.obj"  blendShapeWeights = [100] } })");
    auto* s = component<SkinnedMeshRenderer>("T");
    ASSERT_TRUE(s && s->sharedMesh());
    EXPECT_EQ(s->blendShapeCount(), 1);
    EXPECT_FLOAT_EQ(s->deformedMesh()->boundsMin().y, 1);
}

}  // namespace
