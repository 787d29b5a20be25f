// Drawing for real, offscreen on the machine's GL (Mesa llvmpipe in CI): the shipped scenes of
// the build list, and a scene with one of everything. Skips only when no GL context can be
// made at all. The pictures land in <build>/screenshots/ for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "app/runner/runner.h"
#include "platform/core/camera.h"
#include "platform/render/desktop/desktop_player.h"
#include "platform/render/png_file.h"
#include "platform/render/render_world.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/session_support.h"

using namespace engine;

namespace {

// Scenes are rendered offscreen into an image, which is then judged by its number of colours, by
// single pixels or by counted rows, never against a stored picture. The first test opens each
// listed scene in a session of its own, the second runs the built program as a separate process
// and reads the file it wrote, and the others write their scenes as text into a temporary content
// folder. A missing GL context skips a test, while any other rendering error fails it. Overlays
// and changes to objects must come after the scene is opened, because opening it creates the
// engine.
int distinctColours(const Image& img) {
    std::set<std::uint32_t> seen;
    // Red, green and blue are packed into one number, so pixels that differ in alpha alone count
    // as the same colour.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        seen.insert(static_cast<std::uint32_t>(img.rgba[i]) << 16 | static_cast<std::uint32_t>(img.rgba[i + 1]) << 8 |
                    img.rgba[i + 2]);
    return static_cast<int>(seen.size());
}

// The pixel at (x, y) from the lower left.
Color pixel(const Image& img, int x, int y) {
    // The image holds its top row first, so y is turned round: in a 540 x 960 picture (270, 480)
    // lies in stored row 479, at byte (479 * 540 + 270) * 4 = 1035720. The point must lie inside
    // the picture; nothing here checks it.
    size_t o = (static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba[o] / 255.0f, img.rgba[o + 1] / 255.0f, img.rgba[o + 2] / 255.0f, 1};
}

// Alpha is not compared. The default tolerance of 0.02 is about 5 steps of 255 in each channel.
bool near(const Color& a, const Color& b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// The result of the write is dropped, so a picture that cannot be saved does not fail the test
// that drew it.
void save(const Image& img, const std::string& name) {
    std::filesystem::create_directories(std::string(FB_BINARY_DIR) + "/screenshots");
    std::string error;
    writePng(std::string(FB_BINARY_DIR) + "/screenshots/" + name + ".png", img, error);
}

// A headless session is opened just to read the names and ends with this function. If the build
// list reports a problem the result stays empty, which the caller treats as a failure.
std::vector<std::string> shippedScenes() {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Warning);
    app::GameSession session(options);
    std::vector<std::string> names;
    if (session.engine().scenes().loadBuildList("build.list").empty())
        for (const auto& e : session.engine().scenes().buildList()) names.push_back(e.name);
    return names;
}

TEST(RenderSmoke, ShippedScenesDrawOffscreen) {
    const auto scenes = shippedScenes();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        app::GameSession session(testing_support::drawnOptions(FB_CONTENT_DIR, name, LogLevel::Warning));
        ASSERT_TRUE(session.open());
        OffscreenFrame f = renderOffscreen(session.engine(), 30, 1.0f / 60.0f);
        // This leaves the whole test, not just the current scene. It comes before the check of
        // `ok`, so that a machine without GL is not reported as a drawing error.
        if (f.noContext) GTEST_SKIP() << "no GL context can be made here: " << f.error;
        ASSERT_TRUE(f.ok) << f.error;
        save(f.image, name);
        std::cout << "[scene] " << name << ": " << f.stats.drawCalls << " draw calls, " << f.stats.triangles << " triangles\n";
        // Budgets of a shipped scene, shadow pass included: what a phone draws at 60 frames a second.
        EXPECT_LE(f.stats.drawCalls, 120);
        EXPECT_LE(f.stats.triangles, 100000);
        EXPECT_EQ(f.image.width, 540);
        EXPECT_EQ(f.image.height, 960);
        // Something must have been drawn: the picture of a scene that draws anything (objects, a
        // sky or an interface) has more than one colour; one that only has a camera is exactly
        // its background.
        Engine& e = session.engine();
        // Any one of the three is enough to expect more than one colour: a renderer, a sky or a
        // canvas.
        const bool drawsSomething = !e.service<RenderWorld>()->renderers().empty() || e.service<RenderWorld>()->lighting.sky ||
                                    e.findObjectOfType<Canvas>() != nullptr;
        if (drawsSomething) {
            EXPECT_GT(distinctColours(f.image), 1);
        } else {
            Camera* cam = Camera::main(e);
            ASSERT_NE(cam, nullptr) << "a shipped scene has a main camera";
            EXPECT_EQ(distinctColours(f.image), 1);
            // The centre pixel may be off by one step of 255, which leaves room for rounding the
            // background colour to bytes.
            EXPECT_TRUE(near(pixel(f.image, 270, 480), cam->backgroundColor, 1.0f / 255));
        }
    }
}

TEST(RenderSmoke, ScreenshotFromTheCommandLine) {
    {
        // The program runs in another process and hands back only its exit status, so whether a
        // context can be made is tried here first.
        std::string error;
        WindowOptions probe;
        probe.offscreen = true;
        if (!DesktopWindow::open(probe, error)) GTEST_SKIP() << "no GL context can be made here: " << error;
    }
    const std::string png = std::string(FB_BINARY_DIR) + "/screenshots/cli_boot.png";
    std::filesystem::create_directories(std::string(FB_BINARY_DIR) + "/screenshots");
    // A picture left by an earlier run would otherwise pass the checks below even if this run
    // wrote none.
    std::filesystem::remove(png);
    const std::string cmd = std::string(FB_BINARY_DIR) + "/app/fidgetbox --data :memory: --log-level none --content " +
                            FB_CONTENT_DIR + " --size 300x500 --frames 3 --screenshot " + png;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image img;
    std::string error;
    ASSERT_TRUE(decodePicture(bytes, img, error)) << error;
    EXPECT_EQ(img.width, 300);
    EXPECT_EQ(img.height, 500);
    // The exit status must show the failed write. The output is thrown away because an error is
    // expected here.
    EXPECT_NE(std::system((std::string(FB_BINARY_DIR) + "/app/fidgetbox --data :memory: --log-level none --frames 1 "
                                                        "--screenshot /nonexistent-folder/x.png >/dev/null 2>&1")
                              .c_str()),
              0)
        << "a picture that cannot be written is a failure";
}

// Moves in a circle, so that its trail has something to show.
struct Circler : Component {
    // In radians.
    float angle = 0;
    void update() override {
        // 6 radians a second is 0.1 per frame at 60 frames a second, and a full round takes a
        // little over one second.
        angle += 6 * engine().time().deltaTime;
        transform().setPosition({std::cos(angle) * 1.5f, 4 + std::sin(angle) * 0.8f, -1});
    }
};

// SetUp only fills the content folder. The engine is made later by `openScene`, which the tests
// call with headless off so that the scene is really drawn.
struct RenderScene : render_test::RenderFixture {
    void SetUp() override {
        // The registry is global and SetUp runs before each test, so the class is added only the
        // first time.
        if (!ClassRegistry::global().find("Circler")) ClassRegistry::global().add<Circler>("Circler");
        std::filesystem::copy(std::string(FB_CONTENT_DIR) + "/sprites", content.root() + "/sprites");
        content.write("materials/sky.mat",
                      R"({ "shader": "sky", "colors": { "_Color1": [1, 0.8, 0.6, 1], "_Color2": [0.3, 0.5, 0.9, 1] } })");
        content.write("materials/red.mat", R"({ "colors": { "_Color": [0.9, 0.2, 0.2, 1] }, "floats": { "_Glossiness": 0.6 } })");
        content.write("materials/pipe.mat", R"({ "shader": "gradient", "colors": { "_ColorLow": [0.1, 0.8, 0.6, 1],
            "_ColorHigh": [0.9, 0.3, 0.8, 1], "_ColorX": [1, 0.85, 0.3, 1] }, "floats": { "_HeightLow": 0, "_HeightHigh": 4 } })");
        content.write("materials/glass.mat", R"({ "colors": { "_Color": [1, 1, 1, 0.4] } })");
    }
    OffscreenFrame shoot(const std::string& scene, int frameCount = 30) {
        openScene(scene, false);
        return renderOffscreen(*engine, frameCount, 1.0f / 60.0f);
    }
};

TEST_F(RenderScene, OneOfEverything) {
    bool overlayRan = false;
    // The ranges leave out their upper end: 12 values of x times 10 of z give the 120 boxes. They
    // share one mesh and one material, which is what lets them go out in a single draw call.
    std::string scene = R"(
settings { sky = "materials/sky.mat"  lightDirection = (-0.4, -1, 0.6) }
object "Cam" { tag = "MainCamera"  position = (0, 5, -11)  rotation = (22, 0, 0)  Camera { } }
object "Ground" { MeshRenderer { mesh = "plane" } }
repeat x in 0..12, z in 0..10 {
    object "Box${x}_${z}" {
        position = (x * 0.8 - 4.4, 0.2, z * 0.8 - 1)
        scale = (0.3, 0.3, 0.3)
        MeshRenderer { mesh = "cube"  material = "materials/red.mat" }
    }
}
object "Pipe" { position = (-3, 2, 1)  scale = (0.5, 1.5, 0.5)  MeshRenderer { mesh = "cylinder"  material = "materials/pipe.mat" } }
object "Blob" { position = (1.6, 1.5, 0)  SkinnedMeshRenderer { mesh = "sphere"  material = "materials/red.mat"  blendShapeWeights = [100] } }
object "Ring" { position = (3.4, 1.5, 0)  rotation = (-60, 0, 0)  MeshRenderer { mesh = "torus" } }
object "Glass" { position = (0, 2, -2)  MeshRenderer { mesh = "cube"  material = "materials/glass.mat" } }
object "Coin" { position = (-1.5, 4.5, 0)  SpriteRenderer { sprite = "sprites/coin.png"  sortingOrder = 1 } }
object "Star" { position = (0, 4.5, 0)  SpriteRenderer { sprite = "sprites/star.png"  color = #ffd040 } }
object "Comet" {
    TrailRenderer { time = 0.6  startWidth = 0.3  endWidth = 0  startColor = #40e0ff  endColor = #40e0ff00  minVertexDistance = 0.05 }
    Circler { }
}
object "Sparks" {
    position = (3, 3, -1)  rotation = (-90, 0, 0)
    ParticleSystem { startSpeed = 3  startSize = 0.3  startColor = #ffd040  emissionRate = 40  gravityModifier = 0.5  startLifetime = 1.5  radius = 0.1 }
}
)";
    openScene(scene, false);
    // The callback runs later, during the rendering, and writes to `overlayRan` by reference.
    engine->service<Overlay2D>()->add(0, [&](Draw2D& d) {
        overlayRan = true;
        Quad2D q;
        // With its pivot at the lower left the quad covers 20 to 60 on both axes, so the pixel
        // checked at (40, 40) is its middle.
        q.position = {20, 20};
        q.size = {40, 40};
        q.pivot = {0, 0};
        q.color = {1, 0, 1, 1};
        d.quad(q);
        TextStyle style;
        style.size = 40;
        style.color = Color::white();
        d.text("Score 120", {80, 20}, style);
    });
    // 40 frames are about 0.67 s: longer than the trail's 0.6 s, and enough for some 26 sparks at
    // 40 a second.
    OffscreenFrame f = renderOffscreen(*engine, 40, 1.0f / 60.0f);
    if (f.noContext) GTEST_SKIP() << "no GL context can be made here: " << f.error;
    ASSERT_TRUE(f.ok) << f.error;
    save(f.image, "one_of_everything");
    std::cout << "[scene] one of everything: " << f.stats.drawCalls << " draw calls, " << f.stats.triangles << " triangles, "
              << f.stats.objects << " objects\n";
    EXPECT_TRUE(overlayRan);
    EXPECT_LE(f.stats.drawCalls, 20) << "120 boxes are one call";
    EXPECT_GT(distinctColours(f.image), 500);
    EXPECT_TRUE(near(pixel(f.image, 40, 40), {1, 0, 1, 1})) << "the overlay quad";
    // Counts nearly white pixels in the 200 x 40 area where the text starts. Over 300 of its 8000
    // must match, so the check does not depend on the exact shape of the letters.
    int white = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 80; x < 280; ++x) white += near(pixel(f.image, x, y), Color::white(), 0.05f) ? 1 : 0;
    EXPECT_GT(white, 300) << "the text";
    // Five rows below the top edge the colour must be close to the sky material's `_Color2`.
    EXPECT_TRUE(near(pixel(f.image, 270, 955), {0.3f, 0.5f, 0.9f, 1}, 0.03f)) << "the sky's top";
}

TEST_F(RenderScene, BlendShapeZeroVisiblyDeformsTheMesh) {
    const std::string scene = R"(
object "Cam" { tag = "MainCamera"  position = (0, 0, -3)  Camera { backgroundColor = #000000 } }
object "Blob" { SkinnedMeshRenderer { mesh = "sphere"  material = "materials/red.mat" } }
)";
    openScene(scene, false);
    OffscreenFrame round = renderOffscreen(*engine, 2, 1.0f / 60.0f);
    if (round.noContext) GTEST_SKIP() << "no GL context can be made here: " << round.error;
    ASSERT_TRUE(round.ok) << round.error;
    // The weight runs to 100 for the full shape. It is changed between two renders of the same
    // engine, so the two pictures differ by the deformation alone.
    component<SkinnedMeshRenderer>("Blob")->setBlendShapeWeight(0, 100);
    OffscreenFrame squashed = renderOffscreen(*engine, 2, 1.0f / 60.0f);
    ASSERT_TRUE(squashed.ok) << squashed.error;
    save(squashed.image, "squashed_sphere");
    // The sphere's height on screen: the rows with red in the middle column.
    auto height = [](const Image& img) {
        // The background is black, so a red value above 0.1 marks a row that the sphere covers.
        int rows = 0;
        for (int y = 0; y < img.height; ++y) rows += pixel(img, img.width / 2, y).r > 0.1f ? 1 : 0;
        return rows;
    };
    int h0 = height(round.image), h1 = height(squashed.image);
    // A sphere of more than 100 rows also keeps the ratio below meaningful, and rules out dividing
    // by zero.
    EXPECT_GT(h0, 100);
    // The full weight must bring the height to between 0.44 and 0.56 of the round sphere's.
    EXPECT_NEAR(static_cast<float>(h1) / static_cast<float>(h0), 0.5f, 0.06f);
}

}  // namespace
