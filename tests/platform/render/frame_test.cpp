// Frame assembly, seen through a backend that records its calls: instancing, ordering of
// blended things, cameras, the sky, the overlay and the counts.
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/render/draw2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// One recorded backend call. All kinds share the struct, and fields that a kind does not use keep
// their defaults.
struct Call {
    enum Kind { View, Clear, Meshes, Triangles, ShadowPass, ShadowCasters } kind;
    std::string mesh;           // Meshes
    int count = 0;              // instances, or indices
    std::vector<Color> colors;  // Meshes: instance colours; Triangles: first vertex colour of each quad
    const Texture* texture = nullptr;
    bool clearColor = false;
    Color background;
};

// Stands in for the graphics backend and turns each call into an entry of a list the test owns.
// The renderer owns the backend, so the list is held by reference and must outlive it.
class RecordingBackend final : public RenderBackend {
public:
    std::vector<Call>& calls;
    explicit RecordingBackend(std::vector<Call>& c) : calls(c) {}
    // Starting over here means the list holds the calls of the latest frame only.
    void beginFrame(int, int) override { calls.clear(); }
    void beginView(const ViewSetup&, const SceneLighting&) override { calls.push_back({Call::View}); }
    void clear(bool color, const Color& bg, bool) override {
        Call c{Call::Clear};
        c.clearColor = color;
        c.background = bg;
        calls.push_back(c);
    }
    void drawMeshes(const Mesh& mesh, const Material&, const MeshInstance* inst, int count) override {
        Call c{Call::Meshes, mesh.name, count};
        // The colours are copied, so a test can read them after the frame without relying on the
        // caller's instance array.
        for (int i = 0; i < count; ++i) c.colors.push_back(inst[i].color);
        calls.push_back(c);
    }
    void drawTriangles(const DynamicVertex* v, int, const std::uint32_t*, int indexCount, const Texture* t, bool) override {
        Call c{Call::Triangles, "", indexCount};
        // Takes the vertices as quads laid one after another, with 4 vertices and 6 indices each:
        // 12 indices give two quads, whose first vertices are v[0] and v[4].
        for (int i = 0; i < indexCount / 6; ++i) c.colors.push_back(v[i * 4].color);
        c.texture = t;
        calls.push_back(c);
    }
    void beginShadowPass(const Mat4&) override { calls.push_back({Call::ShadowPass}); }
    void drawShadowCasters(const Mesh& mesh, const MeshInstance*, int count) override {
        calls.push_back({Call::ShadowCasters, mesh.name, count});
    }
    void endShadowPass() override {}
    void setClip(const Rect2D*) override {}
    void endFrame() override {}
    // There is no picture to read back.
    bool readPixels(Image&) override { return false; }
};

// A test writes its materials, calls open() with a scene and then draw(), and reads the calls and
// the returned stats. The renderer pointer is null until open() has run.
struct FrameTest : RenderFixture {
    std::vector<Call> calls;
    SceneRenderer* renderer = nullptr;
    void open(const std::string& scene) {
        openScene(scene);
        renderer = engine->service<SceneRenderer>();
        // Set after the scene is open and before the first draw(), so that every frame drawn
        // through draw() is recorded.
        renderer->setBackend(std::make_unique<RecordingBackend>(calls));
    }
    const RenderStats& draw() {
        // Lets the engine run one frame first, so that changes the test has just made are in place
        // when the scene is drawn.
        frames(1);
        return renderer->drawFrame();
    }
    // Only the calls that put something on the screen, in order. Views, clears and shadow casters
    // are left out.
    std::vector<Call> draws() const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.kind == Call::Meshes || c.kind == Call::Triangles) out.push_back(c);
        return out;
    }
};

// The cases that count a camera's own calls leave the shadow pass out; it has its own case.
const char* kCamera = R"(settings { shadows = false }
object "Cam" { tag = "MainCamera"  position = (0, 0, -10)  Camera { backgroundColor = #102030 } }
)";

TEST_F(FrameTest, EqualObjectsGoInOneInstancedCall) {
    content.write("materials/m.mat", R"({ "colors": { "_Color": [1, 0, 0, 1] } })");
    open(std::string(kCamera) + R"(
repeat i in 0..500 { object "C${i}" { position = (i % 20, floor(i / 20), 0)  MeshRenderer { mesh = "cube"  material = "materials/m.mat" } } }
repeat i in 0..30 { object "S${i}" { MeshRenderer { mesh = "sphere"  material = "materials/m.mat" } } }
)");
    const RenderStats& s = draw();
    auto d = draws();
    // Two meshes with one material make two calls, however many objects there are.
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].mesh, "cube");
    EXPECT_EQ(d[0].count, 500);
    EXPECT_EQ(d[1].count, 30);
    EXPECT_EQ(s.drawCalls, 2);
    EXPECT_EQ(s.objects, 530);
    // A cube has 12 triangles, so the cubes make 6000. The sphere's number is asked of the mesh
    // itself, so the test does not depend on how finely it is divided.
    EXPECT_EQ(s.triangles, 500 * 12 + 30 * makeBuiltinMesh("sphere")->triangleCount());
}

TEST_F(FrameTest, OwnColouredCopiesStillShareTheCall) {
    content.write("materials/m.mat", R"({ "colors": { "_Color": [1, 1, 1, 1] } })");
    open(std::string(kCamera) + R"(
repeat i in 0..300 { object "C${i}" { MeshRenderer { mesh = "cube"  material = "materials/m.mat" } } }
)");
    int i = 0;
    // Every renderer gets a colour of its own, from 0 to 299/300 red. Colour travels with the
    // instance, so it must not break up the call.
    for (auto* r : engine->findObjectsOfType<MeshRenderer>())
        r->material().setColor(Color(static_cast<float>(i++) / 300.0f, 0, 0));
    draw();
    auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(d[0].count, 300);
    EXPECT_NE(d[0].colors[0], d[0].colors[299]) << "each copy brings its colour";

    // A float belongs to the whole call and not to an instance, so this one cube needs its own
    // call while the other 299 stay together.
    engine->findObjectsOfType<MeshRenderer>()[7]->material().setFloat("_Glossiness", 1);
    draw();
    EXPECT_EQ(draws().size(), 2u) << "a different float is a different call";
}

TEST_F(FrameTest, DisabledAndInactiveRenderersAreNotDrawn) {
    open(std::string(kCamera) + R"(
object "A" { MeshRenderer { mesh = "cube" } }
object "B" { MeshRenderer { mesh = "cube" } }
object "C" { active = false  MeshRenderer { mesh = "cube" } }
)");
    draw();
    ASSERT_EQ(draws().size(), 1u);
    // A and B share one call; C is inactive from the start.
    EXPECT_EQ(draws()[0].count, 2);
    // The two other ways out of the picture: a disabled component and a destroyed object. With
    // both gone no call may be left, not even an empty one.
    component<MeshRenderer>("A")->setEnabled(false);
    engine->destroy(engine->find("B"));
    draw();
    EXPECT_TRUE(draws().empty());
}

TEST_F(FrameTest, BlendedThingsGoBySortingOrderThenFarToNear) {
    auto red = Texture::solid(Color::red());
    open(std::string(kCamera) + R"(
object "Near" { position = (0, 0, -5)  SpriteRenderer { color = #000001 } }
object "Far" { position = (0, 0, 5)  SpriteRenderer { color = #000002 } }
object "Top" { position = (0, 0, -8)  SpriteRenderer { color = #000003  sortingOrder = 5 } }
object "Back" { position = (0, 0, -9)  SpriteRenderer { color = #000004  sortingOrder = -1 } }
)");
    // All four sprites share one texture, so sorting alone decides their order and nothing forces
    // a second call.
    for (auto* s : engine->findObjectsOfType<SpriteRenderer>()) s->sprite = Sprite::fromTexture(red);
    draw();
    auto d = draws();
    ASSERT_EQ(d.size(), 1u) << "one picture, one call";
    ASSERT_EQ(d[0].colors.size(), 4u);
    std::vector<int> order;
    // Each sprite carries its number in the blue channel. Adding 0.5 rounds to the nearest whole
    // number, since a product just under 2 would otherwise be cut down to 1.
    for (const Color& c : d[0].colors) order.push_back(static_cast<int>(c.b * 255.0f + 0.5f));
    // Back comes first by its order of -1, although it is nearest to the camera. Far (15 away) and
    // Near (5 away) share order 0 and go far to near. Top has order 5 and comes last.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3}));

    component<SpriteRenderer>("Far")->sprite = Sprite::fromTexture(Texture::solid(Color::blue()));
    draw();
    // The order 4, 2, 1, 3 stays, but 2 now has its own texture. The runs are 4, then 2, then 1
    // and 3 together: sprites on either side may not be joined across it, or the blending order
    // would change.
    EXPECT_EQ(draws().size(), 3u) << "another picture in the middle splits the run";
}

TEST_F(FrameTest, CamerasByDepthFirstClearsAndDrawsTheSky) {
    content.write("materials/sky.mat", R"({ "shader": "sky", "colors": { "_Color1": [1, 0, 0, 1], "_Color2": [0, 0, 1, 1] } })");
    open(R"(
settings { sky = "materials/sky.mat"  ambient = #808080  lightDirection = (0, -1, 0) }
object "Second" { Camera { depth = 1  backgroundColor = #00ff00 } }
object "First" { Camera { depth = -1  backgroundColor = #ff0000 } }
object "Inset" { Camera { depth = 2  viewportRect = (0, 0, 0.5, 0.5)  backgroundColor = #0000ff } }
)");
    const RenderStats& s = draw();
    EXPECT_EQ(s.cameras, 3);
    std::vector<Call> clears;
    for (const Call& c : calls)
        if (c.kind == Call::Clear) clears.push_back(c);
    // One clear for each camera, in order of depth (-1, 1, 2) and not in the order of the scene
    // text.
    ASSERT_EQ(clears.size(), 3u);
    EXPECT_TRUE(clears[0].clearColor);
    EXPECT_EQ(clears[0].background, Color(1, 0, 0, 1));
    EXPECT_FALSE(clears[1].clearColor) << "a later full-screen camera draws over the first";
    EXPECT_TRUE(clears[2].clearColor) << "an inset camera clears its own rectangle";
    auto d = draws();
    // Three cameras but one sky: drawing it again for a later camera would cover what the earlier
    // ones drew.
    ASSERT_EQ(d.size(), 1u) << "the sky";
    EXPECT_EQ(d[0].colors[0], Color(1, 0, 0, 1)) << "_Color1 at the bottom";
    const SceneLighting& l = engine->service<RenderWorld>()->lighting;
    // The two hex digits 80 are 128, so each channel is 128/255 and not exactly one half.
    EXPECT_EQ(l.ambient, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    EXPECT_EQ(l.lightDirection, Vec3(0, -1, 0));
}

TEST_F(FrameTest, BadSettingsAreReportedAndTheRestApplies) {
    // Made before the scene opens, because the settings are read and reported during open().
    LogCapture log;
    open(R"(settings { lightDirection = (0, 0, 0)  ambient = "grey"  lightIntensity = 2  gravity = (0, -1, 0) })");
    EXPECT_TRUE(log.contains("settings lightDirection", LogLevel::Error));
    EXPECT_TRUE(log.contains("settings ambient", LogLevel::Error));
    EXPECT_FALSE(log.contains("gravity")) << "other subsystems' settings are theirs";
    // The good value beside the two bad ones still takes effect.
    EXPECT_FLOAT_EQ(engine->service<RenderWorld>()->lighting.lightIntensity, 2);
}

TEST_F(FrameTest, OverlayPassesRunAfterTheSceneInOrder) {
    open(std::string(kCamera) + R"(object "A" { MeshRenderer { mesh = "cube" } })");
    auto* overlay = engine->service<Overlay2D>();
    std::vector<int> ran;
    // Passes are added as 10, 20, 10, so the expected run shows both the sorting by number and the
    // order among equals.
    overlay->add(10, [&](Draw2D& d) {
        ran.push_back(10);
        Quad2D q;
        q.size = {10, 10};
        d.quad(q);
        d.quad(q);
    });
    // The returned id is what remove() takes. The next pass captures it by reference and reads it
    // when the frame is drawn.
    int late = overlay->add(20, [&](Draw2D&) { ran.push_back(20); });
    overlay->add(10, [&](Draw2D& d) {
        ran.push_back(11);
        // Takes away a pass whose turn is still to come in this same frame, so the walk over the
        // passes has to cope with a list that changes under it.
        overlay->remove(late);
        d.text("Hi", {0, 0}, TextStyle{});
    });
    const RenderStats& s = draw();
    EXPECT_EQ(ran, (std::vector<int>{10, 11})) << "equal orders keep their order; a pass removed meanwhile is skipped";
    auto d = draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].kind, Call::Meshes);
    // Six indices a quad. Both quads have no texture of their own set, so they join; the text
    // needs the atlas and starts a new call.
    EXPECT_EQ(d[1].count, 12) << "two quads in one call";
    EXPECT_EQ(d[2].count, 12) << "two glyphs, from the atlas";
    EXPECT_EQ(s.drawCalls, 3);
}

TEST_F(FrameTest, LitOpaqueMeshesCastShadowsInAPassBeforeTheView) {
    // Three reasons not to cast: a colour with alpha 0.5, an unlit shader, and the _CastShadows
    // float set to 0.
    content.write("materials/glass.mat", R"({ "colors": { "_Color": [1, 1, 1, 0.5] } })");
    content.write("materials/flat.mat", R"({ "shader": "unlit" })");
    content.write("materials/ghost.mat", R"({ "floats": { "_CastShadows": 0 } })");
    open(R"(
object "Cam" { tag = "MainCamera"  position = (0, 4, -10)  rotation = (20, 0, 0)  Camera { } }
object "Ground" { MeshRenderer { mesh = "plane" } }
repeat i in 0..5 { object "Box${i}" { position = (i - 2, 0.5, 0)  MeshRenderer { mesh = "cube" } } }
object "Glass" { position = (0, 1, -1)  MeshRenderer { mesh = "sphere"  material = "materials/glass.mat" } }
object "Flat" { position = (0, 2, 0)  MeshRenderer { mesh = "sphere"  material = "materials/flat.mat" } }
object "Ghost" { position = (0, 3, 0)  MeshRenderer { mesh = "torus"  material = "materials/ghost.mat" } }
)");
    const RenderStats& s = draw();
    // Guards the access to calls[0] below.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Call::ShadowPass) << "the map is drawn before the camera's view starts";
    std::vector<Call> casters;
    for (const Call& c : calls)
        if (c.kind == Call::ShadowCasters) casters.push_back(c);
    ASSERT_EQ(casters.size(), 2u) << "the ground and the boxes; not the glass, the unlit sphere or the torus kept out";
    EXPECT_EQ(casters[1].mesh, "cube");
    // Casters are instanced like visible meshes: five boxes, one call.
    EXPECT_EQ(casters[1].count, 5);
    EXPECT_EQ(s.shadowDrawCalls, 2);
    // The total includes the two shadow calls, which draws() leaves out.
    EXPECT_EQ(s.drawCalls, 2 + static_cast<int>(draws().size()));

    // Nothing to cast inside the part of the view that shadows reach: no pass.
    for (const char* name : {"Ground", "Box0", "Box1", "Box2", "Box3", "Box4"})
        engine->find(name)->transform().setPosition({0, 0, 500});
    // Glass, Flat and Ghost have not moved and are still drawn, but none of them casts. An empty
    // pass must be skipped altogether, so the frame now starts with the camera's view.
    EXPECT_EQ(draw().shadowDrawCalls, 0);
    EXPECT_EQ(calls[0].kind, Call::View);
}

TEST_F(FrameTest, NullBackendCountsTheSameWithoutDrawing) {
    open(std::string(kCamera) + R"(repeat i in 0..50 { object "C${i}" { MeshRenderer { mesh = "cube" } } })");
    ASSERT_NE(renderer, nullptr);
    // Takes the place of the recording backend that open() installed.
    renderer->setBackend(std::make_unique<NullBackend>());
    frames(1);
    const RenderStats& s = renderer->drawFrame();
    EXPECT_EQ(s.drawCalls, 1);
    // 50 cubes of 12 triangles. The counts must not depend on a backend that really draws.
    EXPECT_EQ(s.triangles, 600);
}

}  // namespace
